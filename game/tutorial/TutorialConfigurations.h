#pragma once
// TutorialConfigurations: the scene references of the tutorial script, one
// component per scene, grouped into block records by the part of the script
// that reads them. The steps look the component up by type when they begin.
// Members that no step reads are kept so a scene can still name them.
//
// "Transform" members are objects whose position is pointed at; "scene object"
// members are switched on and off. `buyPlace` lists the objects a block hides
// while its zone is cleared and shows again for its houses: as a rule the
// parents of the block's buy zones, so that showing them never brings back a
// zone that is already bought (a bought zone switched on by a block is switched
// off again, see TutorialStateBlock::ShowBuyPlaces).

#include "game/guidance/TutorialZone.h"
#include "game/quests/DestroyResourceQuest.h"
#include "game/quests/HoldResourceQuest.h"
#include "game/quests/OpenAllHouseQuest.h"
#include "game/quests/OpenNewBuilding.h"

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/AssetRef.h"

#include <vector>

namespace platform {
class Button;
}

namespace game {

class CarStateMachine;
class ResourceContainer;

using ObjectRef = platform::Handle<platform::SceneObject>;
using ObjectList = std::vector<ObjectRef>;

struct QuestFirstBlock {
    ObjectRef Target;     // unread
    ObjectRef TargetShop; // the first house to buy
    ObjectRef BuyArrow;   // the one hint shown beside a zone to buy
    ObjectRef BuyPanel;   // the zones' purchase panel: while it is open the hint hides
    platform::AssetRef<DestroyResourceQuest> Quest;
    platform::Handle<TutorialZone> Zone;
};

struct QuestSecondBlock {
    platform::Handle<ResourceContainer> Container; // the helpers' first delivery
    ObjectRef ContainerTarget;
    ObjectRef ContainerArrow;
    ObjectRef shopPanel; // hidden while the helper camera is live
};

// A zone to clear, then houses to build (the third, fourth and seventh blocks).
struct QuestHousesBlock {
    ObjectRef Target; // unread
    platform::AssetRef<DestroyResourceQuest> Quest;
    platform::Handle<TutorialZone> Zone;
    ObjectList buyPlace;
    platform::AssetRef<OpenNewBuilding> QuestBuilding;
};
using QuestThirdBlock = QuestHousesBlock;
using QuestFourthBlock = QuestHousesBlock;
using QuestSevenBlock = QuestHousesBlock;

struct QuestFifthBlock {
    ObjectRef Target; // unread
    platform::AssetRef<DestroyResourceQuest> Quest;
    platform::Handle<TutorialZone> Zone;
    ObjectList buyPlace;
};

struct QuestSixthBlock {
    ObjectRef BuyArrow;   // beside the upgrade station's zone
    ObjectRef CloseArrow; // beside the upgrade panel's close button
    ObjectRef Panel;      // the upgrade panel
    ObjectRef ShopTargetTarget;
    ObjectRef UpgradeTargetTarget;
    ObjectRef StoneTargetTarget; // unread
    platform::AssetRef<StoneResourceQuest> Quest;
    platform::Handle<TutorialZone> Zone;
};

struct QuestEughtBlock {
    platform::AssetRef<WheatResourceQuest> Quest;
    ObjectRef target; // unread
    ObjectRef targetShop;
    platform::AssetRef<game::MoneyResourceQuest> MoneyResourceQuest;
    platform::Handle<TutorialZone> Zone;
};

// A car to unlock, get into and leave (OpenStoneHouse reads only TargetHouse).
struct OpenCarHouse {
    ObjectRef TargetHouse; // the zone that unlocks the car
    ObjectRef Car;         // what the arrow follows to the car
    platform::Handle<game::CarStateMachine> CarStateMachine;
    platform::Handle<platform::Button> ExitButton; // the leave-car button
    ObjectRef ExitCar;                             // the leave-the-car hint
};
using OpenWoodHouse = OpenCarHouse;
using OpenStoneHouse = OpenCarHouse;

// The farmer's car: its zone to clear first, then the same members as OpenCarHouse.
struct CarBlock : OpenCarHouse {
    ObjectRef TargetCar; // unread
    platform::AssetRef<DestroyResourceQuest> Quest;
    platform::Handle<TutorialZone> Zone;
};

class TutorialConfigurations : public platform::Component {
public:
    game::QuestFirstBlock QuestFirstBlock;
    QuestSecondBlock SecondBlock;
    QuestThirdBlock ThirdBlock;
    QuestFourthBlock FourthBlock;
    game::QuestFifthBlock FifthBlock;
    QuestSixthBlock SixthBlock;
    QuestSevenBlock SevenBlock;
    QuestEughtBlock EughtBlock;
    game::OpenWoodHouse OpenWoodHouse;
    game::OpenStoneHouse OpenStoneHouse;
    game::CarBlock CarBlock;
    platform::AssetRef<game::OpenAllHouseQuest> OpenAllHouseQuest;
};

} // namespace game
