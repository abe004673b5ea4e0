/*
 * Builds a small playable scene around a shop and an exchanger, and gives tests the means to drive
 * it. A test sets prices and timers first, then calls Start, which creates the world, adds the
 * shop corner, puts the player far from both triggers and runs one frame. After that, Hold sets
 * the counters, MoveTo and Frames let the player stand in a trigger, and the button pointers are
 * pressed directly. Results are read back from the counters, the panel texts, the pieces in flight
 * and the record copied at each save.
 */
#pragma once
// A shop corner for the shop and exchanger tests: the character's playing field
// (player kinematic, moved by hand) with the counters, the piece spawner with
// decorative pieces for wood, stone and wheat, the shop system with its
// stand-still trigger and panel (rows wood 5, stone 3, wheat 2 per coin), and
// an exchanger (2 wheat for 3 money) with its trigger volume.

#include "game/character/tests/CharacterTestKit.h"
#include "game/economy/EconomyRegistration.h"
#include "game/economy/Exchanger.h"
#include "game/economy/ExchangerTrigger.h"
#include "game/economy/PlayerTriggerPoint.h"
#include "game/economy/ResourcePanel.h"
#include "game/economy/ResourceShopSystem.h"
#include "game/pooling/PoolingRegistration.h"
#include "game/resources/IconManager.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourceSpawner.h"
#include "game/resources/ResourcesRegistration.h"

#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace game::testing {

using Corvane::ResourceType;

// One line of the shop panel with the parts tests read or press. The pointers are borrowed from
// the scene and are valid only while the world exists.
struct ShopRow {
    ResourcePanel* panel = nullptr;
    platform::Text* units = nullptr;
    platform::Text* money = nullptr;
    platform::Button* sell = nullptr;
};

struct ShopField : ::testing::Test {
    static constexpr float kFrame = 0.25f; // exact in binary
    // Four frames of kFrame add up to exactly this, so tests can count the frames to the moment
    // the shop opens.
    static constexpr float kShopTimer = 1.f;
    static constexpr platform::Vec3 kShopAt{10.f, 0.f, 0.f};
    static constexpr platform::Vec3 kExchangerAt{-10.f, 0.f, 0.f};
    // Far outside both trigger boxes, which reach only a unit or so from their centres.
    static constexpr platform::Vec3 kAway{0.f, 0.f, 30.f};

    // Empty until Start, so the tests and helpers that reach into the world need Start to have
    // run.
    std::optional<CharacterScene> world;
    // Declared after the world and so destroyed before it: the capture is tied to the engine's log
    // and must end while the engine still exists.
    std::optional<platform::LogCapture> log;
    // The shop refers to this very object through an AssetRef rather than to a copy, so a price
    // changed after Start applies to the next sale.
    ResourceShopConfiguration prices;
    ExchangerConfiguration trade;
    float startTimer = 1.f;  // set before Start
    float reduceTimer = 0.f; // set before Start

    ResourceController* counters = nullptr;
    ResourceSpawner* spawner = nullptr;
    ResourceShopSystem* shop = nullptr;
    PlayerTriggerPoint* shopPoint = nullptr;
    platform::SceneObject* panel = nullptr;
    platform::Text* sellAll = nullptr;
    platform::Button* close = nullptr;
    platform::Button* collectAll = nullptr;
    std::vector<ShopRow> rows; // wood, stone, wheat
    ExchangerTrigger* exchanger = nullptr;
    platform::SceneObject* player = nullptr;
    std::vector<Corvane::PlayerData> saved; // the record as each save wrote it

    // Wood, stone, wheat is the same order in which the rows are built, so index 0 is wood both
    // here and in rows. Derived fixtures may replace the list before Start.
    ShopField() {
        prices.ResourceShopPriceConfigurations = {
            {ResourceType::Wood, 5}, {ResourceType::Stone, 3}, {ResourceType::Wheat, 2}};
        trade.Reduce = 2;
        trade.Add = 3;
    }

    // Must run once, before anything touches the pointers above, and after all settings are made,
    // because the timers are copied into the components during it.
    void Start() {
        world.emplace(100.f, 2.f, [this](platform::SceneObject& game) { AddToGame(game); });
        player = &world->body->object();
        // Moved away before the first frame runs, so that no trigger sees the player at its
        // starting place.
        player->transform().SetPosition(kAway);
        // Stores a copy for each save, so later changes to the record don't alter the earlier
        // entries.
        world->bootstrap->SaveEvent.Subscribe([this] { saved.push_back(world->player()); });
        Frames(1);
    }

    void AddToGame(platform::SceneObject& game) {
        using namespace platform;
        Engine& e = world->engine;
        Scene& scene = e.scene();
        // Capturing starts before the shop is created, which lets tests see errors reported while
        // it is set up.
        log.emplace(e.log());
        // A kinematic body isn't moved by forces, so the player stays where MoveTo puts it. A test
        // of real movement has to switch this off first.
        world->body->isKinematic = true;
        e.AddService<TweenService>(e);
        RegisterPoolingComponents(world->registry);
        std::vector<TemplateLibrary::Source> pieces;
        // Each piece template is a single object with just a MonoPooled component. They have to be
        // loaded before the spawner configuration below looks them up by name.
        for (const char* name : {"FakeWood", "FakeStone", "FakeWheat"})
            pieces.push_back({name, std::string(name) + ".json",
                              Json::parse(std::string(R"({"object": {"name": ")") + name +
                                          R"(", "components": [{"type": "MonoPooled"}]}})")});
        PLATFORM_ASSERT(static_cast<bool>(world->files->templates().LoadDocuments(pieces)),
                        "the piece templates load");
        const auto piece = [&](const char* name) {
            return TemplateRef(world->files->templates().FindTemplate(name));
        };

        scene.CreateObject("Icons", &game.transform()).AddComponent<IconManager>();
        counters =
            &scene.CreateObject("Counters", &game.transform()).AddComponent<ResourceController>();
        spawner = &scene.CreateObject("Pieces", &game.transform()).AddComponent<ResourceSpawner>();
        spawner->resourceSpawnerConfigurations = {{ResourceType::Wood, {}, piece("FakeWood")},
                                                  {ResourceType::Stone, {}, piece("FakeStone")},
                                                  {ResourceType::Wheat, {}, piece("FakeWheat")}};

        auto& zone = scene.CreateObject("ShopZone");
        zone.transform().SetPosition(kShopAt);
        auto& box = zone.AddComponent<BoxCollider>();
        // A trigger reports overlap without blocking, so the player can be placed inside it.
        box.isTrigger = true;
        // Two units wide and deep, which leaves both kAway and the exchanger, 20 units off, well
        // outside.
        box.size = Vec3(2.f, 1.f, 2.f);
        shopPoint = &zone.AddComponent<PlayerTriggerPoint>();
        shopPoint->timer = kShopTimer;
        auto& end = scene.CreateObject("Counter", &zone.transform());

        panel = &scene.CreateObject("ShopPanel");
        // Off from the start, so that a test can tell when standing in the zone has opened it.
        panel->SetActive(false);
        // These helpers return the new component, not its object, so the result can be kept as a
        // pointer and turned into a handle.
        const auto text = [&](const char* n, SceneObject& parent) -> Text& {
            return scene.CreateObject(n, &parent.transform()).AddComponent<Text>();
        };
        const auto button = [&](const char* n, SceneObject& parent) -> Button& {
            return scene.CreateObject(n, &parent.transform()).AddComponent<Button>();
        };
        shop = &scene.CreateObject("Shop", &game.transform()).AddComponent<ResourceShopSystem>();
        shop->shopObject = panel->handle();
        sellAll = &text("SellAllMoney", *panel);
        shop->sellAllMoney = sellAll->handleAs<Text>();
        close = &button("Close", *panel);
        shop->closeButton = close->handleAs<Button>();
        collectAll = &button("CollectAll", *panel);
        shop->collectAllButton = collectAll->handleAs<Button>();
        shop->resourceShopConfiguration = AssetRef<ResourceShopConfiguration>(&prices);
        shop->playerTriggerPoint = shopPoint->handleAs<PlayerTriggerPoint>();
        shop->endResourcePosition = end.handle();
        // The loop order fixes the index of each row. The object names come from the type, as in
        // StoneRow, and tests look for those names in the error log.
        for (ResourceType type : {ResourceType::Wood, ResourceType::Stone, ResourceType::Wheat}) {
            auto& o = scene.CreateObject(std::string(Corvane::ToString(type)) + "Row",
                                         &panel->transform());
            ShopRow row{&o.AddComponent<ResourcePanel>(), &text("Units", o), &text("Money", o),
                        &button("Sell", o)};
            row.panel->ResourceType = type;
            row.panel->ResourceAmountText = row.units->handleAs<Text>();
            row.panel->MoneyAmountText = row.money->handleAs<Text>();
            row.panel->BuyButton = row.sell->handleAs<Button>();
            shop->resourcePanels.push_back(row.panel->handleAs<ResourcePanel>());
            // Pushed in step with resourcePanels, so the same index means the same row in both
            // lists.
            rows.push_back(row);
        }

        auto& machine = scene.CreateObject("Exchanger");
        auto& swapper = machine.AddComponent<Exchanger>();
        // Refers to the fixture's own trade object, as the shop does with prices.
        swapper.exchangerConfiguration = AssetRef<ExchangerConfiguration>(&trade);
        swapper.endTarget = scene.CreateObject("Hopper", &machine.transform()).handle();
        auto& volume = scene.CreateObject("ExchangerVolume", &machine.transform());
        volume.transform().SetPosition(kExchangerAt);
        auto& vbox = volume.AddComponent<BoxCollider>();
        vbox.isTrigger = true;
        vbox.size = Vec3(2.f, 1.f, 2.f);
        exchanger = &volume.AddComponent<ExchangerTrigger>();
        exchanger->exchanger = swapper.handleAs<Exchanger>();
        // Both timers are copied here, so changing the fixture's values after Start has no effect
        // on the exchanger.
        exchanger->startTimer = startTimer;
        exchanger->reduceTimer = reduceTimer;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world->engine.RunFrame(kFrame);
    }
    // Only sets the position; the triggers react during the frames run afterwards.
    void MoveTo(platform::Vec3 at) { player->transform().SetPosition(at); }
    // Stands in the shop's trigger until it completes.
    void OpenByStanding() {
        MoveTo(kShopAt);
        // 1 / 0.25 gives the 4 frames the timer needs, and one more is run as a margin.
        Frames(static_cast<int>(kShopTimer / kFrame) + 1);
    }

    std::int32_t Count(ResourceType type) const { return counters->GetResourceValue(type); }
    // Sets a counter to `amount` (credits and spends as the game does).
    void Hold(ResourceType type, std::int32_t amount) {
        // The difference is taken once and at most one branch runs. Going from 4 to 9 credits 5,
        // going from 9 to 0 spends 9, and an equal amount calls nothing.
        const std::int32_t now = Count(type);
        if (amount > now) counters->AddNewResource(type, amount - now);
        if (amount < now) counters->ReduceMoney(type, now - amount);
    }
    // Reads a saved copy instead of the live counters. The record must have its counter list; a
    // type without a line in it counts as 0.
    static std::int32_t CountIn(const Corvane::PlayerData& r, ResourceType type) {
        for (const auto& c : *r.ResourceConfigurations)
            if (c.ResourceType == type) return c.AmountResource;
        return 0;
    }
    // Decorative pieces of `type` flying now.
    std::size_t Flying(ResourceType type) const {
        // Pieces created but not idle are the ones in use. With 4 created and all 4 returned the
        // result is 0, as it is when the type has no pool.
        const Pool<MonoPooled>* pool = spawner->FakePoolOf(type);
        return pool ? pool->createdCount() - pool->idleCount() : 0;
    }
};

} // namespace game::testing
