/*
 * Describes the tutorial classes to the component registry, so that scene and asset files can name
 * them and have their fields filled in. Steps and nodes are assets, the system is a component that
 * refers to nodes. The two checks run on what was read and turn away data that would leave the
 * system without a step to play.
 */
#include "tutorial-engine/TutorialEngineRegistration.h"

#include "tutorial-engine/SampleSteps.h"
#include "tutorial-engine/TutorialNode.h"
#include "tutorial-engine/TutorialStepCodec.h"
#include "tutorial-engine/TutorialSystem.h"

#include "platform/scene/ComponentRegistry.h"

namespace Snippets::Tutorial {

void RegisterTutorialEngineComponents(platform::ComponentRegistry& registry) {
    registry.AddAsset<TutorialStep>("TutorialStep");
    registry.AddAsset<TestStep1>("TestStep1").Base<TutorialStep>();
    registry.AddAsset<TestStep2>("TestStep2").Base<TutorialStep>();
    registry.AddAsset<TestStep3>("TestStep3").Base<TutorialStep>();

    registry.AddAsset<TutorialNode>("TutorialNode")
        .Field("steps", &TutorialNode::steps)
        .Field("completedWith", &TutorialNode::completedWith)
        .Check([](const TutorialNode& node, platform::FieldContext& ctx) {
            auto field = ctx.EnterField("steps");
            // The engine indexes the steps without looking: a node has at least one.
            if (node.steps.empty()) return ctx.Fail("a tutorial node needs at least one step");
            return true;
        });
    registry.Add<TutorialSystem>("TutorialSystem")
        .Field("nodes", &TutorialSystem::nodes)
        .Check([](const TutorialSystem& system, platform::FieldContext& ctx) {
            auto field = ctx.EnterField("nodes");
            // Walks by index so that the failure can point at the entry: with a node followed by a
            // null, it fails at index 1. An empty list passes, and such a system counts as
            // finished at Begin.
            for (std::size_t i = 0; i < system.nodes.size(); ++i)
                if (!system.nodes[i]) {
                    auto index = ctx.EnterIndex(i);
                    return ctx.Fail("expected a TutorialNode asset, got null");
                }
            return true;
        });
}

} // namespace Snippets::Tutorial
