#pragma once
// A town block for the buy-zone tests and benchmark: the character's playing field (Bootstrap,
// a Game state with the character and camera systems, the player with its
// character trigger, a car to drive) with icons, counters and the zone list
// added to the Game state; the player made kinematic so tests move it by hand;
// one purchase panel with three price blocks; the publisher bridge recording
// its calls; and zones described before the game starts. Each zone stands at
// its own x on the ground, switches on its "House" and switches itself off.

#include "game/character/tests/CharacterTestKit.h"
#include "game/economy/BuyPlaceSystem.h"
#include "game/economy/BuyZoneController.h"
#include "game/economy/BuyZoneUI.h"
#include "game/economy/EconomyRegistration.h"
#include "game/economy/PlayerTriggerPoint.h"
#include "game/pooling/UIObjectBilboard.h"
#include "game/publisher/PellmarkHelper.h"
#include "game/publisher/PublisherRegistration.h"
#include "game/publisher/RecordingPublisherSdk.h"
#include "game/publisher/SDKEventManager.h"
#include "game/resources/IconManager.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourcesRegistration.h"

#include "platform/physics/BoxCollider.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

using Corvane::ResourceType;

struct ZoneSpec {
    ZoneSpec(std::string n, std::int32_t i, std::int32_t l = 1,
             std::vector<BlockPriceConfiguration> p = {}, std::string event = {},
             BuyType kind = BuyType::Wood)
        : name(std::move(n)), id(i), level(l), price(std::move(p)), textEvent(std::move(event)),
          buyType(kind) {}
    std::string name;
    std::int32_t id;
    std::int32_t level;
    std::vector<BlockPriceConfiguration> price;
    std::string textEvent;
    BuyType buyType;
};

struct Zone {
    BuyZoneController* controller = nullptr;
    PlayerTriggerPoint* point = nullptr;
    platform::Image* ring = nullptr;
    platform::SceneObject* house = nullptr;
    platform::Vec3 at{0.f};
};

struct PricedPanel {
    BuyZoneUI* ui = nullptr;
    platform::Button* button = nullptr;
    platform::Image* face = nullptr;
    platform::Image* picture = nullptr;
    platform::Text* title = nullptr;
    platform::Text* description = nullptr;
    platform::Text* levelText = nullptr;
    UIObjectBilboard* follow = nullptr;
    struct Block {
        platform::SceneObject* root;
        platform::Image* icon;
        platform::Text* amount;
    };
    std::vector<Block> blocks;
};

struct BuyZoneField {
    static constexpr float kTimer = 1.f;   // every zone's stand-still time
    static constexpr float kFrame = 0.25f; // exact in binary: four frames make kTimer
    static constexpr float kSpacing = 10.f;
    static constexpr int kPriceBlocks = 3;

    std::optional<CharacterScene> world; // made by Start
    bool captureLog = false;             // set before Start: the log from the start on
    std::optional<platform::LogCapture> log;
    std::vector<std::unique_ptr<PriceConfiguration>> prices;

    RecordingPublisherSdk* sdkService = nullptr;
    Corvane::Bootstrap* bootstrap = nullptr;
    CharacterControllerSystem* character = nullptr;
    ResourceController* counters = nullptr;
    BuyPlaceSystem* buyPlace = nullptr;
    platform::SceneObject* player = nullptr;
    PricedPanel panel;
    std::vector<ZoneSpec> specs;
    std::vector<Zone> zones;
    std::vector<Corvane::PlayerData> saved; // the record as each save wrote it
    std::function<void(Zone&)> onZoneBuilt; // runs inside the scene load, per zone
    // Runs inside the scene load after the zones, with the Game state's object.
    std::function<void(platform::SceneObject& game)> onGameBuilt;
    // Set before Start when a quest flow in the field reports the level's start itself.
    bool levelStartReported = false;
    // The record the game starts with.
    std::shared_ptr<Corvane::PlayerData> startRecord = std::make_shared<Corvane::PlayerData>();

    platform::Engine& engine() { return world->engine; }
    RecordingPublisherSdk& sdk() const { return *sdkService; }
    Corvane::PlayerData& record() { return world->player(); }

    // Builds the character's playing field with the counters, the icons, the
    // publisher bridge, the panel and the zones of `specs`, and starts the game.
    void Start() {
        world.emplace(100.f, 2.f, [this](platform::SceneObject& game) { AddToGame(game); });
        PLATFORM_ASSERT(world->bootstrap->startupCompleted(), "the buy-zone field starts");
        bootstrap = world->bootstrap;
        character = world->character;
        player = &world->body->object();
        // The level's start is reported at game start, as the quest machine does.
        if (!levelStartReported) PellmarkHelper::Instance(engine()).LevelStart(record().level);
        bootstrap->SaveEvent.Subscribe([this] { saved.push_back(record()); });
    }

    void AddToGame(platform::SceneObject& game) {
        using namespace platform;
        Engine& e = world->engine;
        Scene& scene = e.scene();
        world->playerInstaller->record = startRecord;
        if (captureLog) log.emplace(e.log());
        world->body->isKinematic = true; // the tests move the player by hand
        e.AddService<TweenService>(e);
        sdkService = &e.AddService<RecordingPublisherSdk>(e, std::filesystem::path());
        scene.CreateObject("Publisher").AddComponent<PellmarkHelper>();
        scene.CreateObject("Events").AddComponent<SDKEventManager>();
        scene.CreateObject("Icons", &game.transform())
            .AddComponent<IconManager>()
            .iconConfigurations = {{ResourceType::Wood, "icon-wood"},
                                   {ResourceType::Money, "icon-money"},
                                   {ResourceType::Stone, "icon-stone"}};
        counters =
            &scene.CreateObject("Counters", &game.transform()).AddComponent<ResourceController>();
        buyPlace =
            &scene.CreateObject("BuyPlace", &game.transform()).AddComponent<BuyPlaceSystem>();
        BuildPanel();
        for (std::size_t i = 0; i < specs.size(); ++i)
            zones.push_back(BuildZone(specs[i], static_cast<float>(i + 1) * kSpacing));
        if (onGameBuilt) onGameBuilt(game);
    }

    void BuildPanel() {
        using namespace platform;
        Scene& scene = world->engine.scene();
        auto& canvas = scene.CreateObject("Canvas");
        auto& o = scene.CreateObject("Panel", &canvas.transform());
        o.SetActive(false);
        panel.ui = &o.AddComponent<BuyZoneUI>();
        panel.ui->getScreenFromChild = false;
        panel.ui->screen = o.handle();
        panel.follow = &o.AddComponent<UIObjectBilboard>();
        panel.ui->uiObjectBilboard = panel.follow->handleAs<UIObjectBilboard>();
        const auto text = [&](const char* n, SceneObject& parent) -> Text& {
            return scene.CreateObject(n, &parent.transform()).AddComponent<Text>();
        };
        panel.title = &text("Title", o);
        panel.description = &text("Description", o);
        panel.levelText = &text("Level", o);
        panel.ui->name = panel.title->handleAs<Text>();
        panel.ui->description = panel.description->handleAs<Text>();
        panel.ui->levelText = panel.levelText->handleAs<Text>();
        panel.picture = &scene.CreateObject("Picture", &o.transform()).AddComponent<Image>();
        panel.ui->upgradeImage = panel.picture->handleAs<Image>();
        auto& buy = scene.CreateObject("Buy", &o.transform());
        panel.button = &buy.AddComponent<Button>();
        panel.face = &buy.AddComponent<Image>();
        panel.ui->buyWithoutMoneyButton = panel.button->handleAs<Button>();
        panel.ui->buttinImage = panel.face->handleAs<Image>();
        panel.ui->buySprite = "face-buy";
        panel.ui->upgradeSprite = "face-upgrade";
        panel.ui->zoneConfigurations = {{"picture-bank", BuyType::Bank},
                                        {"picture-wood", BuyType::Wood},
                                        {"picture-other-wood", BuyType::Wood}};
        for (int i = 0; i < kPriceBlocks; ++i) {
            auto& block = scene.CreateObject("Block" + std::to_string(i), &o.transform());
            PricedPanel::Block b{
                &block, &scene.CreateObject("Icon", &block.transform()).AddComponent<Image>(),
                &text("Amount", block)};
            panel.ui->buyZoneUIConstructors.push_back(
                {b.icon->handleAs<Image>(), b.amount->handleAs<Text>(), block.handle()});
            panel.blocks.push_back(b);
        }
    }

    Zone BuildZone(const ZoneSpec& spec, float x) {
        using namespace platform;
        Scene& scene = world->engine.scene();
        Zone z;
        z.at = Vec3(x, 0.f, 0.f);
        auto& o = scene.CreateObject(spec.name);
        o.transform().SetPosition(z.at);
        auto& box = o.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = Vec3(2.f, 1.f, 2.f);
        z.point = &o.AddComponent<PlayerTriggerPoint>();
        z.point->timer = kTimer;
        z.ring = &scene.CreateObject("Ring", &o.transform()).AddComponent<Image>();
        z.point->slider = z.ring->handleAs<Image>();
        auto& top = scene.CreateObject("PanelPoint", &o.transform());
        z.house = &scene.CreateObject(spec.name + "House");
        z.house->SetActive(false);

        z.controller = &o.AddComponent<BuyZoneController>();
        BuyZoneController& c = *z.controller;
        c.triggerPoint = z.point->handleAs<PlayerTriggerPoint>();
        c.buyType = spec.buyType;
        c.name = spec.name + " title";
        c.descriton = spec.name + " description";
        c.textEvent = spec.textEvent;
        c.level = spec.level;
        c.id = spec.id;
        c.buyZoneUI = panel.ui->handleAs<BuyZoneUI>();
        c.bilboardTarget = top.handle();
        prices.push_back(std::make_unique<PriceConfiguration>());
        prices.back()->PriceConfigurations = spec.price;
        prices.back()->SetAssetName(spec.name + "Price");
        c.priceConfiguration = AssetRef<PriceConfiguration>(prices.back().get());
        c.enableObjects = {z.house->handle()};
        c.disableObjects = {o.handle()};
        buyPlace->buyZoneControllers.push_back(c.handleAs<BuyZoneController>());
        if (onZoneBuilt) onZoneBuilt(z);
        return z;
    }

    // --- Moving the player and the clock.
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            engine().RunFrame(dt);
    }
    void StandIn(const Zone& z) { player->transform().SetPosition(z.at); }
    void StepOut() { player->transform().SetPosition({-kSpacing, 0.f, 0.f}); }
    // Stands in the zone until its ring fills (the panel opens) and stays.
    void FillRing(const Zone& z) {
        StandIn(z);
        Frames(static_cast<int>(kTimer / kFrame));
    }

    void Give(ResourceType type, std::int32_t amount) { counters->AddNewResource(type, amount); }
    std::int32_t Count(ResourceType type) const { return counters->GetResourceValue(type); }
    static std::int32_t CountIn(const Corvane::PlayerData& r, ResourceType type) {
        for (const auto& c : *r.ResourceConfigurations)
            if (c.ResourceType == type) return c.AmountResource;
        return 0;
    }
    const std::vector<std::int32_t>& bought() { return *record().BuyPlayerSaveId; }
    bool PanelOpen() const { return panel.ui->object().activeSelf(); }

    // The SDK calls received from number `from` on, as "call name level" texts.
    std::vector<std::string> Calls(std::uint64_t from) const {
        std::vector<std::string> out;
        for (std::uint64_t i = from; i < sdk().callCount(); ++i) {
            const SdkCall& c = *sdk().CallAt(i);
            // Appended piece by piece: GCC 12's optimiser warns (-Wrestrict,
            // falsely) on " " + a temporary string.
            std::string line = c.call;
            if (c.name) line.append(" ").append(*c.name);
            if (c.level) line.append(" ").append(std::to_string(*c.level));
            out.push_back(line);
        }
        return out;
    }
};

} // namespace game::testing
