/*
 * Follows a controller from JSON to playback through the component registry. The test reads the
 * asset's fields, writes them back for comparison, does the same for an animator that refers to
 * the asset by name, then plays it for four frames.
 */
#include "AnimFixture.h"

#include "platform/anim/AnimRegistration.h"
#include "platform/scene/ComponentRegistry.h"

#include <map>

using namespace platform;
using namespace platform::test;

namespace {
// A one-slot asset library: it keeps ownership and hands out a plain pointer, or null when the
// slot is empty or the name differs.
class OneAsset : public AssetSource {
public:
    Asset* FindAsset(std::string_view name) const override {
        return asset && asset->assetName() == name ? asset.get() : nullptr;
    }
    std::unique_ptr<Asset> asset;
};
} // namespace

using AnimRegistration = Animated;

TEST_F(AnimRegistration, AControllerReadFromAnAssetFilePlaysAndTheAnimatorFieldsRoundTrip) {
    ComponentRegistry registry;
    RegisterAnimComponents(registry);
    EXPECT_TRUE(registry.CheckComplete().empty());
    OneAsset assets;
    FieldContext ctx;
    ctx.registry = &registry;
    ctx.assets = &assets;

    // Every field is spelled out, defaults included, because the written fields are compared with
    // this whole object below.
    const Json controllerFields = Json::parse(R"({
        "parameters": [
            {"name": "Walk", "type": "Bool", "defaultFloat": 0.0, "defaultInt": 0, "defaultBool": false},
            {"name": "AttackState", "type": "Trigger", "defaultFloat": 0.0, "defaultInt": 0, "defaultBool": false}
        ],
        "states": [
            {"name": "Idle", "length": 1.0, "loop": true, "speed": 1.0, "events": [],
             "transitions": [{"destination": "Attack",
                              "conditions": [{"mode": "If", "parameter": "AttackState", "threshold": 0.0}],
                              "hasExitTime": false, "exitTime": 1.0, "offset": 0.0,
                              "canTransitionToSelf": false}]},
            {"name": "Attack", "length": 0.5, "loop": false, "speed": 1.0,
             "events": [{"time": 0.25, "function": "Attack"}],
             "transitions": [{"destination": "Idle", "conditions": [], "hasExitTime": true,
                              "exitTime": 1.0, "offset": 0.0, "canTransitionToSelf": false}]}
        ],
        "defaultState": "Idle",
        "anyStateTransitions": []
    })");
    const ClassInfo* assetClass = registry.Find("AnimatorController");
    ASSERT_NE(assetClass, nullptr);
    assets.asset = assetClass->CreateAsset();
    // The name must be set before the animator's fields are read, since "Hero" is looked up
    // through FindAsset.
    assets.asset->SetAssetName("Hero");
    ASSERT_TRUE(assetClass->ReadFields(*assets.asset, controllerFields, ctx)) << ctx.error();
    EXPECT_EQ(assetClass->WriteFields(*assets.asset, ctx), controllerFields);

    const ClassInfo* animatorClass = registry.Find("Animator");
    ASSERT_NE(animatorClass, nullptr);
    // The fields are read and the receiver is added inside the load, so the default state is
    // expected right after EndLoad without a SetController call.
    engine.scene().BeginLoad();
    SceneObject& o = engine.scene().CreateObject("hero");
    auto& animator = static_cast<Animator&>(animatorClass->Create(o));
    const Json animatorFields = {{"controller", "Hero"}, {"speed", 2.0}};
    ASSERT_TRUE(animatorClass->ReadFields(animator, animatorFields, ctx)) << ctx.error();
    EXPECT_EQ(animatorClass->WriteFields(animator, ctx), animatorFields);
    Swinger& swinger = o.AddComponent<Swinger>();
    engine.scene().EndLoad();

    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.SetTrigger("AttackState");
    // Takes the transition, then plays Attack from 0 to 0.25 s. The event at 0.25 s does not fire
    // yet, because the end of the span is excluded.
    engine.RunFrame(0.125f);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    engine.RunFrame(0.125f); // speed 2: 0.25 s of clip per frame, the event at 0.25 s fires
    EXPECT_EQ(swinger.hits, 1);
    // Starts at 0.5 s of a 0.5 s clip, normalised time 1.0, so the exit time holds and Idle is
    // entered. The next frame stays there, as the trigger was consumed.
    engine.RunFrame(0.125f);
    engine.RunFrame(0.125f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}
