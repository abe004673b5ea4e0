#pragma once
// PointerLease: the one edge-of-screen icon a container or a car holds.
//
//     PointerLease pointer_;                       // a member of the container
//     pointer_.Acquire(*manager, object(), PointerType::Container_Wood);  // full
//     pointer_.Release();                          // emptied
//
// Acquire asks the manager for an icon only while none is held, so an owner
// that reports "full" twice still has one pointer. An icon the manager removed
// on its own (its target gone, its object switched off) counts as not held.
// Releasing an icon that no longer exists does nothing; the lease lets go of
// its icon when it is destroyed.

#include "game/pointers/PointerIcon.h"
#include "game/pointers/PointerManager.h"
#include "game/pointers/PointerType.h"

namespace game {

class PointerLease {
public:
    PointerLease() = default;
    ~PointerLease() { Release(); }
    PointerLease(const PointerLease&) = delete;
    PointerLease& operator=(const PointerLease&) = delete;

    // True when an icon is held afterwards (false when the manager made none).
    bool Acquire(PointerManager& manager, platform::SceneObject& target, PointerType type) {
        if (!icon_) icon_ = manager.AddToList(target, type);
        return static_cast<bool>(icon_);
    }
    void Release() { PointerManager::ReleaseIcon(icon_); }

    bool held() const { return static_cast<bool>(icon_); }
    PointerIcon* icon() const { return icon_.get(); }

private:
    platform::Handle<PointerIcon> icon_;
};

} // namespace game
