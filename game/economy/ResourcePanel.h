#pragma once
// ResourcePanel: one row of the shop panel, for one resource. The shop fills
// its labels (units a sale takes, money it brings) and binds its sell button;
// the row itself has no behaviour.

#include "framework/ResourceTypes.h"

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class ResourcePanel : public platform::Component {
public:
    // --- Designer fields.
    platform::Handle<platform::Text> ResourceAmountText; // units that selling the row takes
    platform::Handle<platform::Text> MoneyAmountText;    // money that selling the row brings
    Corvane::ResourceType ResourceType = Corvane::ResourceType::Wood;
    platform::Handle<platform::Button> BuyButton; // sells the row
};

} // namespace game
