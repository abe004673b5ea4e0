#pragma once
// HelperUpgradePannel: one row of the helper upgrade panel, for one harvesting
// kind. The upgrade system fills its labels, binds its button and picks the
// button's picture; the row has no behaviour of its own.

#include "framework/ResourceTypes.h"

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game::helpers {

class HelperUpgradePannel : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::Text> PriceText;                 // the next level's price, or "Max"
    platform::Handle<platform::Text> LevelText;                 // the next level's number
    platform::Handle<platform::Button> HelperUpgradeButton;     // buys the next level
    Corvane::AttackType HelperType = Corvane::AttackType::Wood; // the row's kind
    // The button's pictures (ids of the Image on the button's object): affordable, not.
    std::string EnableButton;
    std::string DisableButton;
};

} // namespace game::helpers
