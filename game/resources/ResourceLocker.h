#pragma once
// ResourceLocker: keeps scene objects hidden until a set of one-time resources
// is gone. When the last of them goes (broken now, or removed at start because
// it was broken in an earlier game) the objects show and the locker removes its
// own object. The resources may go in any order.
//
// The lock objects must not lie below the locker's own object, which is removed
// when the lock opens.

#include "game/resources/ResourceDeSpawner.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace game {

class ResourceLocker : public platform::Component {
public:
    // --- Designer fields.
    // The resources still standing; each leaves the list when it goes.
    std::vector<platform::Handle<ResourceDeSpawner>> resourceDamageables;
    std::vector<platform::Handle<platform::SceneObject>> lockObjects; // hidden while any stands

    bool isOpen() const { return open_; }

    // Hides the lock objects and listens to every listed resource. Entries
    // already gone (removed before the locker woke) count as gone; a locker with
    // nothing left to wait for opens at once.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnResourceDestroyed(ResourceDeSpawner& resource);
    void Open();
    static bool Gone(const platform::Handle<ResourceDeSpawner>& resource);

    struct Subscription {
        platform::Handle<ResourceDeSpawner> resource;
        platform::SubscriptionId id;
    };
    std::vector<Subscription> subscriptions_;
    bool open_ = false;
};

} // namespace game
