/*
 * Finds what a tutorial step needs in the running game and wraps it in null-checked helpers.
 * OnBegin() fills the configuration handle and GameData, which Config() and Counters() then read;
 * the record, the arrow and analytics are looked up again on each call. Those lookups need
 * `system` to be set, since Engine() goes through it. Showing a plot also reapplies the purchases
 * already in the record, so replaying a step leaves a bought zone bought.
 */
#include "game/tutorial/TutorialStateBlock.h"

#include "game/economy/BuyZoneController.h"
#include "game/guidance/PlayerPosition.h"
#include "game/guidance/TutorialArrow.h"
#include "game/publisher/SDKEventManager.h"
#include "game/quests/QuestStateMachine.h"
#include "game/resources/ResourceController.h"
#include "game/tutorial/FirstComponent.h"
#include "game/vehicles/CarStateMachine.h"

#include "framework/Bootstrap.h"

#include "tutorial-engine/TutorialSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {
// Compared with a strict less-than: 1.99 m is near, exactly 2 m is not.
constexpr float kNearDistance = 2.f; // metres: "the player is near" a target
}

void TutorialStateBlock::OnBegin() {
    TutorialConfigurations* found = FirstLiveComponent<TutorialConfigurations>(Engine().scene());
    // A miss stores an empty handle, so nothing found by an earlier begin stays in use.
    tutorialConfiguration = found ? found->handleAs<TutorialConfigurations>()
                                  : platform::Handle<TutorialConfigurations>();
    if (!found)
        Engine().log().Error("Tutorial step {} found no TutorialConfigurations in the scene",
                             className());
    // GameData is a plain pointer, so it is overwritten at each begin, with null when there is no
    // Bootstrap.
    const Corvane::Bootstrap* bootstrap = Bootstrap();
    GameData = bootstrap ? bootstrap->GameData() : nullptr;
}

const TutorialConfigurations& TutorialStateBlock::Config() const {
    // Static because a reference to it is returned and must outlive the call; all steps share this
    // one instance.
    static const TutorialConfigurations none;
    const TutorialConfigurations* config = tutorialConfiguration.get();
    return config ? *config : none;
}

platform::Engine& TutorialStateBlock::Engine() const {
    return system->engine();
}

Corvane::Bootstrap* TutorialStateBlock::Bootstrap() const {
    return Corvane::Bootstrap::Instance(Engine());
}

Corvane::PlayerData* TutorialStateBlock::Record() const {
    const Corvane::Bootstrap* bootstrap = Bootstrap();
    return bootstrap ? bootstrap->PlayerData() : nullptr;
}

ResourceController* TutorialStateBlock::Counters() const {
    // Null until a begin has set GameData; Grant() then does nothing and Holds() answers false.
    return GameData ? GameData->ResourceController.get() : nullptr;
}

TutorialArrow* TutorialStateBlock::Arrow() const {
    return TutorialArrow::Instance(Engine());
}

void TutorialStateBlock::Queue(Quest* quest) const {
    const Corvane::Bootstrap* bootstrap = Bootstrap();
    if (QuestStateMachine* flow = bootstrap ? bootstrap->GetSystem<QuestStateMachine>() : nullptr)
        flow->StartNewQuest(quest);
}

void TutorialStateBlock::Report(int n, std::string_view name) const {
    if (SDKEventManager* events = SDKEventManager::Instance(Engine()))
        events->SendTutorialMessage(n, name);
}

void TutorialStateBlock::SendMessage(std::string_view message) const {
    if (SDKEventManager* events = SDKEventManager::Instance(Engine())) events->SendMessage(message);
}

void TutorialStateBlock::Grant(Corvane::ResourceType type, std::int32_t amount) const {
    if (ResourceController* counters = Counters()) counters->AddNewResource(type, amount);
}

bool TutorialStateBlock::Holds(Corvane::ResourceType type, std::int32_t amount) const {
    const ResourceController* counters = Counters();
    return counters && counters->ResourceCheck(type, amount);
}

void TutorialStateBlock::PointAt(const ObjectRef& target) const {
    if (TutorialArrow* arrow = Arrow()) arrow->SetTarget(target);
}

void TutorialStateBlock::HideArrow() const {
    if (TutorialArrow* arrow = Arrow()) arrow->DisableArrow();
}

bool TutorialStateBlock::Near(const ObjectRef& target) const {
    const platform::SceneObject* object = target.get();
    return object &&
           glm::distance(PlayerPosition(Engine()), object->transform().position()) < kNearDistance;
}

std::int32_t TutorialStateBlock::BoughtCount() const {
    const Corvane::PlayerData* record = Record();
    // The id list is itself nullable, and no list counts as zero purchases. Entries are counted as
    // they stand, so an id recorded twice would count twice.
    return record && record->BuyPlayerSaveId
               ? static_cast<std::int32_t>(record->BuyPlayerSaveId->size())
               : 0;
}

bool TutorialStateBlock::Bought(std::int32_t id) const {
    const Corvane::PlayerData* record = Record();
    if (!record || !record->BuyPlayerSaveId) return false;
    const std::vector<std::int32_t>& bought = *record->BuyPlayerSaveId;
    return std::find(bought.begin(), bought.end(), id) != bought.end();
}

void TutorialStateBlock::SetActive(const ObjectRef& object, bool active) {
    if (platform::SceneObject* o = object.get()) o->SetActive(active);
}

void TutorialStateBlock::SetActive(const ObjectList& objects, bool active) {
    for (const ObjectRef& object : objects)
        SetActive(object, active);
}

void TutorialStateBlock::SetInteractable(const platform::Handle<platform::Button>& button,
                                         bool on) {
    if (platform::Button* b = button.get()) b->interactable = on;
}

bool TutorialStateBlock::CarDriven(const platform::Handle<CarStateMachine>& car) {
    const CarStateMachine* c = car.get();
    // A missing car reads as not driven.
    return c && c->CarEnable();
}

void TutorialStateBlock::ShowBuyPlaces(const ObjectList& places) const {
    // All places go on before any purchase is reapplied. In the other order, a place that a bought
    // zone had just switched off could be switched on again.
    SetActive(places, true);
    for (const ObjectRef& place : places)
        if (const platform::SceneObject* o = place.get()) CompleteBoughtUnder(*o);
}

void TutorialStateBlock::ShowBuyPlace(platform::SceneObject& place) const {
    place.SetActive(true);
    CompleteBoughtUnder(place);
}

// Walks the object and its children depth first. If a plot holds zones 7 and 9 and only 7 is
// recorded, the switches of 7 are applied and 9 stays open for sale; the children of both are
// still visited.
void TutorialStateBlock::CompleteBoughtUnder(const platform::SceneObject& object) const {
    // The purchase's own switches again, without the panel: the zone goes off,
    // what it built stays on. (Walked in place: a step begins in a frame, and
    // collecting the zones first would allocate.)
    for (const auto& component : object.components())
        if (const auto* zone = dynamic_cast<const BuyZoneController*>(component.get());
            zone && Bought(zone->id)) {
            // Enabling comes first, so an object in both lists ends switched off.
            SetActive(zone->enableObjects, true);
            SetActive(zone->disableObjects, false);
        }
    const platform::Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        CompleteBoughtUnder(t.GetChild(i).object());
}

void TutorialStateBlock::ShowPlotOf(const ObjectRef& zone) const {
    const platform::SceneObject* object = zone.get();
    platform::Transform* parent = object ? object->transform().parent() : nullptr;
    // A missing zone object, or one without a parent, has no plot to show.
    if (!parent) return;
    ShowBuyPlace(parent->object());
}

} // namespace game
