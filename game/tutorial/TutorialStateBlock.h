#pragma once
// TutorialStateBlock: the base of every step of the game's tutorial script. At
// its begin it finds the scene's TutorialConfigurations (by type) and the run's
// GameData (through the Bootstrap); its poll and wind-down do nothing. Every
// step class runs this begin first.
//
// It also gives the steps the few actions the script is written in: queueing
// a quest, reporting a step, granting a bonus, pointing and hiding the guiding
// arrow, switching hints, reading the player record. Each does nothing when
// what it needs is missing from the scene (scene data is expected complete;
// nothing is thrown). A scene without TutorialConfigurations logs an error
// when a step begins, and its steps then wait for ever.
//
// A step lives in its node's asset, longer than any scene: what it keeps of a
// scene it keeps through handles, and its next begin takes everything anew.

#include "game/tutorial/TutorialConfigurations.h"

#include "framework/ResourceTypes.h"

#include "tutorial-engine/TutorialStep.h"

#include <cstdint>
#include <string_view>

namespace Corvane {
class Bootstrap;
class GameData;
class PlayerData;
} // namespace Corvane

namespace platform {
class Engine;
}

namespace game {

class Quest;
class ResourceController;
class TutorialArrow;

class TutorialStateBlock : public Snippets::Tutorial::TutorialStep {
public:
    // The scene's configuration component, found when the step begins.
    platform::Handle<TutorialConfigurations> tutorialConfiguration;
    // The run's shared references, taken when the step begins.
    Corvane::GameData* GameData = nullptr;

    void OnUpdate() override {}

protected:
    void OnBegin() override;
    void OnComplete() override {}
    // Restoring takes the scene's references as a begin does; steps that leave
    // something in the town override it and call this first.
    void OnRestore() override { TutorialStateBlock::OnBegin(); }

    // The configuration; an empty one (every reference unset, so every action
    // does nothing) when the scene has none.
    const TutorialConfigurations& Config() const;
    platform::Engine& Engine() const;
    Corvane::Bootstrap* Bootstrap() const;
    Corvane::PlayerData* Record() const;
    ResourceController* Counters() const;
    TutorialArrow* Arrow() const;

    // Hands `quest` to the quest flow (replacing a quest that waits).
    void Queue(Quest* quest) const;
    // Reports the step to analytics as "tutorial_step<n>_<name>".
    void Report(int n, std::string_view name) const;
    // Sends a plain custom event.
    void SendMessage(std::string_view message) const;
    // Adds `amount` to a counter (and saves).
    void Grant(Corvane::ResourceType type, std::int32_t amount) const;
    // Whether the player holds at least `amount`.
    bool Holds(Corvane::ResourceType type, std::int32_t amount) const;

    // The guiding arrow follows `target`; hides it.
    void PointAt(const ObjectRef& target) const;
    void HideArrow() const;

    // Whether the player character stands within 2 m of `target` (3-D distance).
    bool Near(const ObjectRef& target) const;
    // Number of buy zones bought so far, and whether zone `id` is among them.
    std::int32_t BoughtCount() const;
    bool Bought(std::int32_t id) const;

    static void SetActive(const ObjectRef& object, bool active);
    // Whether the object is there and switched on itself (a panel shown).
    static bool IsOpen(const ObjectRef& object) {
        const platform::SceneObject* o = object.get();
        return o && o->activeSelf();
    }
    static void SetActive(const ObjectList& objects, bool active);
    static void SetInteractable(const platform::Handle<platform::Button>& button, bool on);
    static bool CarDriven(const platform::Handle<CarStateMachine>& car);

    // Switches `places` on; a buy zone inside them whose id is recorded as
    // bought is completed again at once, so a replayed step never reopens it.
    void ShowBuyPlaces(const ObjectList& places) const;
    // Switches on the plot that holds the zone object `zone` (its parent), as
    // ShowBuyPlaces does: a step that asks for one zone always finds it there,
    // whichever zones were bought before it.
    void ShowPlotOf(const ObjectRef& zone) const;

private:
    // Switches `place` on and completes again the bought zones inside it.
    void ShowBuyPlace(platform::SceneObject& place) const;
    // The bought buy zones under `object` (itself included) completed again.
    void CompleteBoughtUnder(const platform::SceneObject& object) const;
};

} // namespace game
