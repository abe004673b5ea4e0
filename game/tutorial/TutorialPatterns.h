#pragma once
// The five patterns most steps of the tutorial script follow. A step class
// names its block and values; the pattern does the rest. "Near" is the 3-D
// distance from the player to the target, strictly below 2 m, each poll.
//
//   clear a zone    begin: the block's buy places off (when it has them), the
//                   zone activated, the block's quest set to the zone's list
//                   and queued. Complete: the zone has no resource left.
//   build houses    begin: the block's buy places on, `currentHouse` <- N, the
//                   building quest set up for K more (at most N in all) and
//                   queued. Complete: N zones bought in all (the quest ends by
//                   its own count). Restored: the buy places on.
//   buy one zone    begin: the target's plot on (restored too), the shared buy
//                   hint on (unless the step says not),
//                   the arrow on the target. Each poll: the hint on while the
//                   player is near the target, off otherwise; complete when the
//                   zone's id is recorded. Clean-up: hint off, arrow hidden.
//   get into a car  begin: the leave button not pressable, the arrow on the
//                   car. Complete: the car is driven. Then the report, then
//                   the arrow hidden.
//   leave a car     begin: the leave button pressable, the leave hint on.
//                   Complete: the car is not driven. Then the hint off.
//   hold a resource begin: the zone activated, the quest set to the amount and
//                   queued. Complete: the player holds the amount.

#include "game/tutorial/TutorialStateBlock.h"

namespace game {

class ClearZoneStep : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    struct ZoneBlock {
        const platform::Handle<TutorialZone>& Zone;
        const platform::AssetRef<DestroyResourceQuest>& Quest;
        const ObjectList* buyPlace; // null: the block has none
    };
    virtual ZoneBlock Block() const = 0;

    void OnBegin() override;
    // The pattern's begin, after the base's.
    void StartClearing() const;
    void DisableZone() const;
};

class BuildHousesStep : public TutorialStateBlock {
public:
    // Bought zones (in all) at which the step completes; set when it begins.
    std::int32_t currentHouse = 0;

    void OnUpdate() override;

protected:
    virtual const QuestHousesBlock& Block() const = 0;
    virtual std::int32_t Houses() const = 0;      // N
    virtual std::int32_t QuestHouses() const = 0; // K

    void OnBegin() override;
    void OnRestore() override;
};

class BuyOneZoneStep : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    virtual const ObjectRef& Target() const = 0;
    virtual std::int32_t ZoneId() const = 0;
    virtual bool HintAtBegin() const { return true; }

    void OnBegin() override;
    void OnRestore() override;
    // The clean-up alone: hint off, arrow hidden. The default wind-down is the
    // clean-up, then AfterCleanUp().
    void CleanUp() const;
    void OnComplete() override;
    virtual void AfterCleanUp() {}
};

class GetIntoCarStep : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    virtual const OpenCarHouse& Block() const = 0;
    virtual void ReportStep() const = 0;

    void OnBegin() override;
    void OnComplete() override;
};

class LeaveCarStep : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    virtual const OpenCarHouse& Block() const = 0;

    void OnBegin() override;
    void OnComplete() override;
};

class HoldResourceStep : public TutorialStateBlock {
public:
    void OnUpdate() override;

protected:
    virtual const platform::Handle<TutorialZone>& Zone() const = 0;
    virtual HoldResourceQuest* HoldQuest() const = 0;
    virtual Corvane::ResourceType Kind() const = 0;
    virtual std::int32_t Amount() const = 0;

    void OnBegin() override;
    void DisableZone() const;
};

} // namespace game
