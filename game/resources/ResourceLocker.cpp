/*
 * Keeps a set of objects switched off until every listed resource is gone, then switches them on
 * and removes itself. Awake drops the resources already gone and subscribes to the rest; each
 * event shortens the list, and an empty list opens the lock.
 */
#include "game/resources/ResourceLocker.h"

#include "platform/core/Scene.h"

#include <algorithm>

namespace game {

// An object marked for destruction may still resolve through its handle, so the pending states
// count as gone too.
bool ResourceLocker::Gone(const platform::Handle<ResourceDeSpawner>& resource) {
    const ResourceDeSpawner* d = resource.get();
    return !d || d->isResourceDestroyed || d->isBeingDestroyed() || d->object().isBeingDestroyed();
}

void ResourceLocker::Awake() {
    for (const auto& handle : lockObjects)
        if (platform::SceneObject* o = handle.get()) o->SetActive(false);
    // Leaves only handles that resolve, which lets the loop below use d without a null check.
    std::erase_if(resourceDamageables, Gone);
    for (const auto& handle : resourceDamageables) {
        ResourceDeSpawner* d = handle.get();
        const bool listening =
            std::any_of(subscriptions_.begin(), subscriptions_.end(),
                        [d](const Subscription& s) { return s.resource.get() == d; });
        if (listening) continue; // listed twice
        subscriptions_.push_back(
            {handle, d->ResourceDestroyed.Subscribe(
                         [this](ResourceDeSpawner& gone) { OnResourceDestroyed(gone); })});
    }
    if (resourceDamageables.empty()) Open();
}

void ResourceLocker::OnResourceDestroyed(ResourceDeSpawner& resource) {
    // Stops a later event from opening the lock twice.
    if (open_) return;
    // Removes every entry for the resource, so one listed twice needs just one event.
    std::erase_if(resourceDamageables, [&resource](const platform::Handle<ResourceDeSpawner>& h) {
        return h.get() == &resource;
    });
    if (resourceDamageables.empty()) Open();
}

void ResourceLocker::Open() {
    open_ = true;
    for (const auto& handle : lockObjects)
        if (platform::SceneObject* o = handle.get()) o->SetActive(true);
    scene().Destroy(object());
}

void ResourceLocker::OnDestroy() {
    for (Subscription& s : subscriptions_)
        if (ResourceDeSpawner* d = s.resource.get()) d->ResourceDestroyed.Unsubscribe(s.id);
    subscriptions_.clear();
}

} // namespace game
