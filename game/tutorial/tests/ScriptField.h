#pragma once
// A small town for the tutorial script's tests, with the real components: the
// buy-zone field with the quest flow and the guiding arrow (QuestField), the
// tutorial nodes read from tutorial_nodes.json (the grouping a town uses), the
// TutorialSystem with its TutorialLauncher begun by the quest flow at start,
// a preference store in a temporary directory, and TutorialConfigurations
// filled from the scene:
//   - a buy zone for every id the script names, and the houses of each block
//     (the blocks' buy places are the zones' own objects, the hardest case for
//     a replay); one house more after the shop reaches the closing quest's level;
//   - a tutorial zone of one resource for each of the eight areas;
//   - the helpers' container, the two cars with their leave buttons and hints,
//     the upgrade panel and the hint objects.
// Restart() ends the run and starts the next on the same store and the record
// as last kept, as a closed and reopened program would.

#include "game/quests/tests/QuestField.h"

#include "game/guidance/TutorialRegistration.h"
#include "game/quests/DestroyResourceQuest.h"
#include "game/quests/HoldResourceQuest.h"
#include "game/quests/OpenAllHouseQuest.h"
#include "game/quests/OpenNewBuilding.h"
#include "game/quests/QuestsRegistration.h"
#include "game/resources/ResourceContainer.h"
#include "game/tutorial/TutorialConfigurations.h"
#include "game/tutorial/TutorialLauncher.h"
#include "game/tutorial/TutorialScriptRegistration.h"
#include "game/vehicles/CarStateMachine.h"

#include "framework/FrameworkRegistration.h"
#include "tutorial-engine/TutorialEngineRegistration.h"
#include "tutorial-engine/TutorialSystem.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/ui/Button.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace game::testing {

// The zones of the town, in scene order: name, id.
inline const std::vector<std::pair<std::string, std::int32_t>> kTownZones = {
    {"FirstHouse", 4772088},   {"House3a", 101},  {"House3b", 102},  {"House3c", 103},
    {"WoodCarHouse", 4465490}, {"House4a", 201},  {"House4b", 202},  {"House4c", 203},
    {"House4d", 204},          {"House4e", 205},  {"Bank", 4649061}, {"UpgradeHouse", 6780781},
    {"House7a", 301},          {"House7b", 302},  {"House7c", 303},  {"StoneHouse", 6696585},
    {"FarmerHouse", 6122532},  {"Shop", 6419698}, {"LastHouse", 401}};

struct ScriptField : QuestField {
    // --- The asset side: registry, nodes, quests (they outlive every run).
    platform::ComponentRegistry registry;
    platform::AssetLibrary assets{registry};
    DestroyResourceQuest firstQuest, thirdQuest, fourthQuest, fifthQuest, sevenQuest, carQuest;
    OpenNewBuilding thirdBuilding, fourthBuilding, sevenBuilding;
    StoneResourceQuest stoneQuest;
    WheatResourceQuest wheatQuest;
    MoneyResourceQuest moneyQuest;
    OpenAllHouseQuest allHouses;
    platform::test::TempDirectory dir;
    // Areas cleared in any run: their resources are gone for good, as broken
    // one-time resources are.
    std::set<std::string> cleared;

    // --- One run's scene.
    Snippets::Tutorial::TutorialSystem* system = nullptr;
    TutorialConfigurations* config = nullptr;
    std::map<std::string, platform::Handle<ResourceDamageable>> areas; // by block: its resource
    std::map<std::string, platform::SceneObject*> hints;               // hint objects by name
    ResourceContainer* container = nullptr;
    CarStateMachine* woodCar = nullptr;
    CarStateMachine* farmerCar = nullptr;
    platform::Button* woodExit = nullptr;
    platform::Button* farmerExit = nullptr;
    platform::SceneObject* upgradePanel = nullptr;

    ScriptField() {
        Corvane::RegisterFrameworkComponents(registry);
        Snippets::Tutorial::RegisterTutorialEngineComponents(registry);
        RegisterTutorialComponents(registry);
        RegisterQuestsComponents(registry);
        RegisterTutorialScriptComponents(registry);
        std::ifstream in(GATHERTON_TUTORIAL_NODES);
        std::stringstream text;
        text << in.rdbuf();
        const platform::LoadResult r = assets.LoadDocuments(
            {{"tutorial_nodes.json", platform::Json::parse(text.str())}}, {text.str()});
        PLATFORM_ASSERT(static_cast<bool>(r), "the tutorial nodes of the test load");
        allHouses.needHouse = 1 + static_cast<std::int32_t>(kTownZones.size());
        standInTutorial = false;
        captureLog = true;
    }

    // The scene goes before the nodes' steps, as in the program, where the
    // asset library outlives every scene.
    ~ScriptField() override {
        log.reset();
        world.reset();
    }

    std::vector<Snippets::Tutorial::TutorialNode*> Nodes() const {
        std::vector<Snippets::Tutorial::TutorialNode*> out;
        for (const char* key :
             {"FirstArea", "SecondHouses", "LumberjackCar", "ThirdHouses", "FifthArea", "StoneFarm",
              "BankEarnings", "StoneBankUpgrade", "FourthHouses", "StoneHouse", "FarmerZone",
              "FarmerCar", "Shop", "EndGame"})
            out.push_back(assets.Find<Snippets::Tutorial::TutorialNode>(key));
        return out;
    }

    // Starts the first run (the quest flow begins the tutorial).
    void StartTown() {
        std::vector<ZoneSpec> zoneSpecs;
        for (const auto& [name, id] : kTownZones)
            zoneSpecs.emplace_back(name, id);
        onGameBuilt = [this](platform::SceneObject& game) {
            AddQuests(game);
            AddTutorial();
        };
        specs = std::move(zoneSpecs);
        levelStartReported = true;
        Start();
    }

    // Ends this run and starts the next with the record as it was last kept.
    void Restart() {
        startRecord = std::make_shared<Corvane::PlayerData>(record());
        log.reset();
        world.reset();
        zones.clear();
        saved.clear();
        areas.clear();
        hints.clear();
        Start();
    }

    // --- The scene.
    // The zones' purchase panel of the scene being built, made closed.
    platform::SceneObject& NewBuyPanel() {
        platform::SceneObject& panel = engine().scene().CreateObject("BuyPanel");
        panel.SetActive(false);
        buyPanel = panel.handle();
        return panel;
    }
    platform::SceneObject& BuyPanel() { return *buyPanel; }
    platform::Handle<platform::SceneObject> buyPanel;

    platform::SceneObject& Hint(const std::string& name) {
        auto& o = engine().scene().CreateObject(name);
        hints[name] = &o;
        return o;
    }
    platform::Handle<TutorialZone> Area(const std::string& name, float x) {
        platform::Scene& scene = engine().scene();
        auto& zone = scene.CreateObject(name).AddComponent<TutorialZone>();
        areas[name] = {};
        if (!cleared.count(name)) {
            auto& tree = scene.CreateObject(name + "Resource");
            tree.transform().SetPosition({x, 0.f, 30.f});
            areas[name] = tree.AddComponent<ResourceDamageable>().handleAs<ResourceDamageable>();
            zone.resourceDamageables = {areas[name]};
        }
        return zone.handleAs<TutorialZone>();
    }
    platform::Handle<platform::SceneObject> ZoneObject(const std::string& name) {
        for (std::size_t i = 0; i < kTownZones.size(); ++i)
            if (kTownZones[i].first == name) return zones[i].controller->object().handle();
        return {};
    }
    ObjectList ZoneObjects(std::initializer_list<const char*> names) {
        ObjectList out;
        for (const char* n : names)
            out.push_back(ZoneObject(n));
        return out;
    }
    CarStateMachine& Car(const std::string& name, float x, platform::Button*& exit) {
        platform::Scene& scene = engine().scene();
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition({x, 0.f, -30.f});
        auto& car = o.AddComponent<CarStateMachine>();
        car.characterConfigurations = platform::AssetRef<CharacterConfigurations>(&world->movement);
        exit = &scene.CreateObject(name + "Exit").AddComponent<platform::Button>();
        return car;
    }

    void AddTutorial() {
        platform::Engine& e = engine();
        platform::Scene& scene = e.scene();
        e.AddService<platform::PreferenceStore>(e.log(),
                                                platform::PreferenceStoreSettings{dir.path()});
        auto& tutorialObject = scene.CreateObject("Tutorial");
        system = &tutorialObject.AddComponent<Snippets::Tutorial::TutorialSystem>();
        for (auto* node : Nodes())
            system->nodes.emplace_back(node);
        tutorialObject.AddComponent<TutorialLauncher>();

        config =
            &scene.CreateObject("TutorialConfigurations").AddComponent<TutorialConfigurations>();
        TutorialConfigurations& c = *config;
        c.QuestFirstBlock = {{},
                             ZoneObject("FirstHouse"),
                             Hint("BuyArrow").handle(),
                             NewBuyPanel().handle(),
                             platform::AssetRef<DestroyResourceQuest>(&firstQuest),
                             Area("FirstArea", 0.f)};
        container = &scene.CreateObject("Container").AddComponent<ResourceContainer>();
        c.SecondBlock = {container->handleAs<ResourceContainer>(), container->object().handle(),
                         Hint("ContainerArrow").handle(), Hint("ShopPanel").handle()};
        const auto houses = [&](const char* area, float x, DestroyResourceQuest& quest,
                                ObjectList places, OpenNewBuilding& building) {
            return QuestHousesBlock{{},
                                    platform::AssetRef<DestroyResourceQuest>(&quest),
                                    Area(area, x),
                                    std::move(places),
                                    platform::AssetRef<OpenNewBuilding>(&building)};
        };
        c.ThirdBlock = houses("ThirdArea", 10.f, thirdQuest,
                              ZoneObjects({"House3a", "House3b", "House3c"}), thirdBuilding);
        c.FourthBlock = houses("FourthArea", 20.f, fourthQuest,
                               ZoneObjects({"House4a", "House4b", "House4c", "House4d", "House4e"}),
                               fourthBuilding);
        c.FifthBlock = {{},
                        platform::AssetRef<DestroyResourceQuest>(&fifthQuest),
                        Area("FifthArea", 30.f),
                        ZoneObjects({"Bank", "UpgradeHouse"})};
        upgradePanel = &Hint("UpgradePanel");
        c.SixthBlock = {Hint("UpgradeArrow").handle(),
                        Hint("CloseArrow").handle(),
                        upgradePanel->handle(),
                        ZoneObject("Bank"),
                        ZoneObject("UpgradeHouse"),
                        {},
                        platform::AssetRef<StoneResourceQuest>(&stoneQuest),
                        Area("StoneArea", 40.f)};
        c.SevenBlock = houses("SevenArea", 50.f, sevenQuest,
                              ZoneObjects({"House7a", "House7b", "House7c"}), sevenBuilding);
        c.EughtBlock = {platform::AssetRef<WheatResourceQuest>(&wheatQuest),
                        {},
                        ZoneObject("Shop"),
                        platform::AssetRef<MoneyResourceQuest>(&moneyQuest),
                        Area("WheatArea", 60.f)};
        woodCar = &Car("WoodCar", 10.f, woodExit);
        c.OpenWoodHouse = {ZoneObject("WoodCarHouse"), woodCar->object().handle(),
                           woodCar->handleAs<CarStateMachine>(),
                           woodExit->handleAs<platform::Button>(), Hint("WoodExitHint").handle()};
        c.OpenStoneHouse.TargetHouse = ZoneObject("StoneHouse");
        farmerCar = &Car("FarmerCar", 20.f, farmerExit);
        c.CarBlock.TargetHouse = ZoneObject("FarmerHouse");
        c.CarBlock.Car = farmerCar->object().handle();
        c.CarBlock.CarStateMachine = farmerCar->handleAs<CarStateMachine>();
        c.CarBlock.ExitButton = farmerExit->handleAs<platform::Button>();
        c.CarBlock.ExitCar = Hint("FarmerExitHint").handle();
        c.CarBlock.Quest = platform::AssetRef<DestroyResourceQuest>(&carQuest);
        c.CarBlock.Zone = Area("FarmerArea", 70.f);
        c.OpenAllHouseQuest = platform::AssetRef<OpenAllHouseQuest>(&allHouses);
        for (auto& [name, hint] : hints)
            if (name != "UpgradePanel" && name != "ShopPanel") hint->SetActive(false);
    }

    // --- Playing.
    std::string StepClass() const {
        const auto* step = system->liveStep();
        return step ? step->className() : std::string("<none>");
    }
    void Buy(const std::string& name) {
        for (std::size_t i = 0; i < kTownZones.size(); ++i)
            if (kTownZones[i].first == name) zones[i].controller->TryToBuyZone();
    }
    void ClearArea(const std::string& block) {
        cleared.insert(block);
        if (areas.at(block).get()) Break(areas.at(block));
    }
    bool HintOn(const std::string& name) const { return hints.at(name)->activeSelf(); }
    // The tutorial step reports sent so far, in order.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (std::uint64_t i = 0; i < sdk().callCount(); ++i) {
            const SdkCall& call = *sdk().CallAt(i);
            if (call.name &&
                (call.name->rfind("tutorial_step", 0) == 0 || *call.name == "tutorial_completed"))
                out.push_back(*call.name);
        }
        return out;
    }
};

} // namespace game::testing
