#pragma once
// KeptTool: a copy of a tool's template that stays in the hand between uses.
// Showing it again puts it back in the state the template gave it, so that it
// looks and behaves as a fresh copy would, without destroying and copying
// the template on every attack.
//
// What is put back: every object's local pose, active flag, layer, parent and
// place among its siblings within the copy, and every component's enabled flag, as they were when
// the copy was made (before anything in it woke); the tweens on its objects are stopped. The root
// is switched off while this happens and set to its template's flag last, so that its components
// are enabled again as a new copy's are and an appear effect plays from its start. Not put back:
// field values and run-time state that components change themselves (tools keep neither), and
// objects added under the copy later.

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TemplateRef.h"

#include <vector>

namespace platform {
class Scene;
class SceneFiles;
class Transform;
class TweenService;
} // namespace platform

namespace game {

class KeptTool {
public:
    // Copies `source` under `parent` and records the copy's state before it
    // wakes; then it wakes as any copy does. False (logged by SceneFiles) when
    // the copy failed.
    bool Make(platform::SceneFiles& files, platform::Scene& scene,
              const platform::TemplateRef& source, platform::Transform* parent);
    // Puts the copy back in the state it was made in (see above). False, with
    // nothing changed, when part of the copy is gone: then make a new one.
    bool Reset(platform::TweenService* tweens);
    // Removes what is left of the copy (at the end of the frame) and forgets it.
    void Discard(platform::Scene& scene);

    // The copy's root, or nullptr before Make or once it is gone.
    platform::SceneObject* object() const {
        return parts_.empty() ? nullptr : parts_[0].object.get();
    }
    // The template the copy was made from (empty before Make).
    const platform::TemplateRef& source() const { return source_; }

private:
    struct Part {
        platform::Handle<platform::SceneObject> object;
        platform::Handle<platform::SceneObject> parent; // empty: the copy's root
        platform::Vec3 position{0.f};
        platform::Quat rotation{1.f, 0.f, 0.f, 0.f};
        platform::Vec3 scale{1.f};
        std::size_t sibling = 0; // place among its parent's children
        int layer = 0;
        bool active = true;
    };
    struct Switch {
        platform::Handle<platform::Component> component;
        bool enabled = true;
    };
    void Record(platform::SceneObject& object, platform::SceneObject* parent);

    std::vector<Part> parts_;                        // the root first, then its tree in scene order
    std::vector<Switch> switches_;                   // every component of the tree
    platform::Handle<platform::SceneObject> holder_; // the root's parent when made
    platform::TemplateRef source_;
};

} // namespace game
