#pragma once
// Quest: one goal shown in the quest panel, a configuration asset of one of six
// kinds (a list of resources to break, an amount of money, stone or wheat to
// hold, a number of zones to buy, a player level to reach). The tutorial script
// sets a quest's targets with its kind's InitializeQuest and hands it to the
// quest flow (QuestStateMachine::StartNewQuest), which shows it, polls it every
// frame, calls its hooks and pays its reward.
//
// A quest keeps nothing in the saved record but whether its reward was paid
// (`questNumber` in PlayerData::paidQuests, so a restart that replays a node
// never pays a reward twice): it reads the live counters and the player record
// (through the Bootstrap of the engine it is bound to) each time it is asked. Unbound, or in a
// scene without a started Bootstrap, every counter reads 0.
//
// The progress line is "<text> {0}/{1} <text>" with the kind's two numbers; it
// is rewritten only when one of them changes, so polling it every frame costs
// no allocation.

#include "framework/IInjectable.h"
#include "framework/ResourceTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace Corvane {
class Bootstrap;
class PlayerData;
} // namespace Corvane

namespace game {

class ResourceController;

class Quest : public Corvane::ConfigurationAsset {
public:
    // --- Designer fields: the reward paid when the quest ends.
    Corvane::ResourceType AddResource = Corvane::ResourceType::Wood;
    std::int32_t AddResourceAmount = 0;
    // A small number, unique among the scene's quests, kept in the player
    // record once the reward is paid; 0: not kept (paid each time it ends).
    std::int32_t questNumber = 0;

    // --- Hooks. QuestStart: the panel opens for this quest. QuestCompleted: the
    // quest was found complete and the panel begins to close.
    virtual void QuestStart() {}
    virtual void QuestCompleted() {}

    // --- What the panel shows.
    // The bar's fill, 0 to 1.
    virtual float GetCurrentProgress() const = 0;
    // The progress line (kept by the quest; valid until its next call).
    const std::string& GetDescriptionProgress() const;
    // The title line.
    virtual std::string_view GetMessage() const = 0;
    // The icon: a picture id.
    virtual std::string_view GetImage() const = 0;
    virtual bool IsQuestCompleted() const = 0;

    // The engine whose scene the quest reads; the quest flow binds what it is given.
    void Bind(platform::Engine& engine) { engine_ = &engine; }
    platform::Engine* boundEngine() const { return engine_; }

protected:
    // The two numbers of the progress line, left first.
    struct Counts {
        std::int32_t left = 0;
        std::int32_t right = 0;
        bool operator==(const Counts&) const = default;
    };
    virtual Counts ProgressCounts() const = 0;
    // The progress line with "{0}" and "{1}" where the numbers go.
    virtual std::string_view ProgressPattern() const = 0;

    // The bar's fill for `done` of `of`, in floating point; full when `of` is 0
    // (nothing to do: complete at once).
    static float Fraction(std::int32_t done, std::int32_t of);

    Corvane::Bootstrap* Bootstrap() const;
    Corvane::PlayerData* Record() const;
    ResourceController* Counters() const;

private:
    platform::Engine* engine_ = nullptr;
    mutable std::string line_;  // the progress line as last written
    mutable Counts lineCounts_; // the numbers in line_
    mutable bool lineWritten_ = false;
};

} // namespace game
