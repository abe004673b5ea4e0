#pragma once
// ResourceContainerClaimerUI: the claim panel over a container, with the amount,
// the resource's icon and the claim button. One panel can serve several
// containers: the last container that showed it is the one the button claims.
// The button's click handler is attached only while the panel is live.

#include "framework/ResourceTypes.h"
#include "game/pooling/UIObjectBilboard.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonListener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace game {

class ResourceContainer;

class ResourceContainerClaimerUI : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<UIObjectBilboard> objectBilboard; // keeps the panel over its container
    platform::Handle<platform::Button> claimButton;
    platform::Handle<platform::Text> amountText;
    platform::Handle<platform::Image> resourceImage;

    // --- Run-time state.
    platform::Handle<ResourceContainer> lastContainer; // the container that last showed it

    // Shows `amountResource` of `resourceType` for `resourceContainer`, floating
    // at `uiTransform`.
    void UpdateValue(std::int32_t amountResource, Corvane::ResourceType resourceType,
                     ResourceContainer& resourceContainer, platform::SceneObject* uiTransform);
    // The claim button: the last container pays out.
    void Claim();

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::ButtonListener claim_;
};

} // namespace game
