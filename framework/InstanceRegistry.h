#pragma once
// InstanceRegistry: the single instances of this engine's scene by class (the
// Bootstrap, the UI manager). An engine service, so nothing lives beyond the
// engine; entries are weak handles, so they read empty once their component or
// its scene is gone.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"

#include <typeindex>
#include <utility>
#include <vector>

namespace Corvane {

class InstanceRegistry : public platform::EngineService {
public:
    // The engine's registry, added on first use.
    static InstanceRegistry& Of(platform::Engine& engine);

    template <class T> T* Get() const {
        for (const auto& [type, handle] : entries_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(handle.get());
        return nullptr;
    }
    template <class T> void Set(T* instance) {
        const std::type_index type(typeid(T));
        platform::Handle<platform::Component> handle;
        if (instance) handle = instance->handle();
        for (auto& [t, h] : entries_)
            if (t == type) {
                h = std::move(handle);
                return;
            }
        entries_.emplace_back(type, std::move(handle));
    }

private:
    std::vector<std::pair<std::type_index, platform::Handle<platform::Component>>> entries_;
};

} // namespace Corvane
