#pragma once
// ProceduralMotion: simple motion of a low-poly character from its animator's
// state, standing in for clip animation. While a walking state plays, this
// object bobs up and down once per step; while an attack state plays, the
// swing part turns forward and back so that its swing peaks at the hit time
// (where the clip's Attack event fires), then returns to rest; while a
// cheering state plays, this object hops.
//
// With a FigureRenderer on the same object the whole figure moves: walking
// swings its legs and arms as it bobs, the swing turns its tool arm (and the
// tool slot in its hand; swingPart and swingAxis are not used), cheering
// raises both arms as it hops. Without one, the swing turns the swing part.
//
// Put it on the character's model object, below the object that moves (it
// owns this object's local position and the swing part's local rotation).
// The animator is the nearest one on this object or up its parents.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/FigurePose.h"

#include <string>
#include <vector>

namespace platform {

class Animator;
class FigureRenderer;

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
    float strideAngle = 30.f;              // figure: degrees the legs swing forward and back
    float armSwingAngle = 25.f;            // figure: degrees the arms swing while walking
    std::vector<std::string> cheerStates;  // animator states that cheer (hop, arms up)
    float hopHeight = 0.15f;               // metres at the top of a hop
    float hopsPerPlay = 2.f;               // hops in one play of a cheering clip
    float cheerArmAngle = 150.f;           // figure: degrees both arms are raised sideways

    // --- Read-outs of the last frame.
    float bob() const { return bob_; }     // metres (a step's bob or a hop)
    float swing() const { return swing_; } // degrees
    const FigurePose& pose() const { return pose_; }

    // The state names are hashed once, at load even on an object that is switched
    // off (a house's figures wake when it is bought), so waking allocates nothing.
    static constexpr bool kAwakeAtLoad = true;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    FigureMotionSettings Settings() const;
    void HashStateNames();

    Handle<Animator> animator_;
    Handle<FigureRenderer> figure_;
    std::vector<int> walkIds_, attackIds_, cheerIds_;
    Vec3 restPosition_{0.f};
    Quat restRotation_{1.f, 0.f, 0.f, 0.f};
    Handle<SceneObject> swung_; // swingPart, or this object
    FigurePose pose_;
    float bob_ = 0.f, swing_ = 0.f;
};

} // namespace platform
