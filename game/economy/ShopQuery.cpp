/*
 * Describes the scene's shops as JSON without changing them. Prices, units and money come from the
 * same const methods that the panel and the sales use, so they reflect the counters at the time of
 * the call. The button state is read from the button itself and can lag behind them until the next
 * UpdateUI.
 */
#include "game/economy/ShopQuery.h"

#include "game/economy/ResourcePanel.h"
#include "game/economy/ResourceShopSystem.h"

#include "framework/Bootstrap.h"

#include "platform/core/Engine.h"
#include "platform/scene/ObjectPath.h"
#include "platform/ui/Button.h"

#include <vector>

namespace game {

std::optional<platform::Json> ShopJson(platform::Engine& engine, std::string& why) {
    const Corvane::Bootstrap* bootstrap = Corvane::Bootstrap::Instance(engine);
    // Before injection a shop has no counters and would report zero money as if it were real, so
    // an unfinished start is answered with a reason instead.
    if (!bootstrap || !bootstrap->startupCompleted()) {
        why = "the scene has no started Bootstrap";
        return std::nullopt;
    }
    std::vector<ResourceShopSystem*> shops;
    // Inactive objects are included, so a switched-off shop is still listed.
    engine.scene().FindComponents(shops, platform::FindMode::IncludeInactive);

    platform::Json out = platform::Json::array();
    for (const ResourceShopSystem* shop : shops) {
        platform::Json rows = platform::Json::array();
        for (const auto& h : shop->resourcePanels) {
            const ResourcePanel* row = h.get();
            if (!row) continue;
            const std::int32_t price = shop->GetPrice(row->ResourceType);
            const std::int32_t money = shop->GetFinalMoneyPrice(row->ResourceType);
            // A row whose button handle is empty is still reported, with interactable false.
            const platform::Button* button = row->BuyButton.get();
            rows.push_back({{"path", platform::ObjectPath(row->object())},
                            {"ResourceType", std::string(Corvane::ToString(row->ResourceType))},
                            {"price", price},
                            {"units", static_cast<std::int64_t>(money) * price},
                            {"money", money},
                            {"interactable", button && button->interactable}});
        }
        out.push_back({{"path", platform::ObjectPath(shop->object())},
                       {"open", shop->IsOpen()},
                       {"sellAll", shop->GeSellAllMoneyValue()},
                       {"rows", std::move(rows)}});
    }
    return out;
}

} // namespace game
