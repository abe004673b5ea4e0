#pragma once
// AnimationEventMethods: the table of public methods that animation events may
// call, by name, per component class. C++ has no reflection, so each class that
// receives events registers its methods once at program start:
//
//     methods.Register<AttackController>("Attack", &AttackController::Attack);
//
// An event naming "Attack" then calls Attack() on every component of the
// animator's object that is an AttackController (or derives from one). Each
// component is called at most once per event: a registration for its own class
// wins, otherwise the first registration (in registration order) of a base.

#include "platform/core/Assert.h"
#include "platform/core/Component.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace platform {

class AnimationEventMethods {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        bool (*isA)(Component&); // the component is a `type`
        std::function<void(Component&)> call;
    };

    template <class T> void Register(std::string name, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "only component classes receive events");
        for (const Entry& e : entries_)
            PLATFORM_ASSERT(!(e.type == std::type_index(typeid(T)) && e.name == name),
                            "an animation event method is registered twice for one class");
        entries_.push_back(Entry{std::move(name), std::type_index(typeid(T)),
                                 [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
                                 [method](Component& c) { (static_cast<T&>(c).*method)(); }});
    }

    // The method `name` for this component (see the rule above); nullptr when
    // neither its class nor a base registered one. Set-up time only (compares names).
    const Entry* Find(Component& component, std::string_view name) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::deque<Entry> entries_; // stable addresses: animators keep pointers to entries
};

} // namespace platform
