/*
 * Fills the claim panel for whichever container calls UpdateValue and remembers that container, so
 * a click on the button leads back to its ResourceClaim. The click handler is attached in OnEnable
 * and dropped in OnDisable, following the panel's own switching on and off.
 */
#include "game/resources/ResourceContainerClaimerUI.h"

#include "game/resources/IconManager.h"
#include "game/resources/ResourceContainer.h"
#include "game/resources/RunData.h"

#include <charconv>

namespace game {

void ResourceContainerClaimerUI::UpdateValue(std::int32_t amountResource,
                                             Corvane::ResourceType resourceType,
                                             ResourceContainer& resourceContainer,
                                             platform::SceneObject* uiTransform) {
    // Without a uiTransform the target becomes an empty handle, so the previous container's place
    // is not kept.
    if (UIObjectBilboard* billboard = objectBilboard.get())
        billboard->target =
            uiTransform ? uiTransform->handle() : platform::Handle<platform::SceneObject>();
    lastContainer = resourceContainer.handleAs<ResourceContainer>();
    if (platform::Text* text = amountText.get()) {
        // The longest 32-bit value, -2147483648, takes 11 characters. to_chars writes no
        // terminator, so the length comes from its end pointer.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, amountResource).ptr;
        text->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    if (platform::Image* image = resourceImage.get()) {
        Corvane::GameData* data = RunData(engine());
        const IconManager* icons = data ? data->IconManager.get() : nullptr;
        const std::string* icon = icons ? icons->GetIcon(resourceType) : nullptr;
        // Without an icon for the kind the previous picture stays.
        if (icon && image->picture != *icon) image->picture = *icon;
    }
}

void ResourceContainerClaimerUI::Claim() {
    // Before any container has shown the panel the handle is empty, and a click does nothing.
    if (ResourceContainer* container = lastContainer.get()) container->ResourceClaim();
}

void ResourceContainerClaimerUI::OnEnable() {
    claim_.Listen(claimButton, [this] { Claim(); });
}

void ResourceContainerClaimerUI::OnDisable() {
    claim_.Stop();
}

} // namespace game
