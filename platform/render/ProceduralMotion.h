#pragma once
// ProceduralMotion: simple motion of a low-poly character from its animator's
// state, standing in for clip animation. While a walking state plays, this
// object bobs up and down once per step; while an attack state plays, the
// swing part turns forward and back so that its swing peaks at the hit time
// (where the clip's Attack event fires), then returns to rest.
//
// Put it on the character's model object, below the object that moves (it
// owns this object's local position and the swing part's local rotation).
// The animator is the nearest one on this object or up its parents.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace platform {

class Animator;

class ProceduralMotion : public Component {
public:
    // --- Designer fields (engine defaults).
    std::vector<std::string> walkStates;   // animator states that bob (walk, run)
    float bobHeight = 0.08f;               // metres at the top of a step
    float stepsPerPlay = 2.f;              // steps in one play of a walking clip
    std::vector<std::string> attackStates; // animator states that swing
    Handle<SceneObject> swingPart;         // what swings (a tool, an arm); none: this object
    float swingAngle = 80.f;               // degrees turned at the peak of the swing
    Vec3 swingAxis{1.f, 0.f, 0.f};         // the swing part's local axis of the turn
    float hitTime = 0.5f;                  // normalised clip time of the peak (0..1)

    // --- Read-outs of the last frame.
    float bob() const { return bob_; }     // metres
    float swing() const { return swing_; } // degrees

    void Start() override;
    void LateUpdate() override;

private:
    static float SwingShape(float t, float hit);

    Handle<Animator> animator_;
    std::vector<int> walkIds_, attackIds_;
    Vec3 restPosition_{0.f};
    Quat restRotation_{1.f, 0.f, 0.f, 0.f};
    Handle<SceneObject> swung_; // swingPart, or this object
    float bob_ = 0.f, swing_ = 0.f;
};

} // namespace platform
