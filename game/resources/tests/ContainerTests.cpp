// Resource containers: deliveries, the full object and its one pointer, the
// claim panel at the player's trigger, and the claim paid out in pieces.

#include "ResourceRules.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace game;
using namespace game::testing;
using Corvane::ResourceType;
using platform::Vec3;

namespace {

// One container with the child objects the tests look at. The scene owns them all; these are plain
// pointers.
struct Box {
    ResourceContainer* container = nullptr;
    platform::SceneObject* marker = nullptr;
    platform::SceneObject* full = nullptr;
    platform::SceneObject* uiPoint = nullptr;
};

// Fixture with a player, a claim panel and one wood box of capacity 5 at z = 10. Tests act through
// deliveries, WalkTo and button clicks, then read the scene objects and the player's counts.
struct Containers : ResourceRules {
    platform::SceneObject* panelObject = nullptr;
    ResourceContainerClaimerUI* panel = nullptr;
    platform::Button* claimButton = nullptr;
    platform::Text* amountText = nullptr;
    platform::Image* icon = nullptr;

    // The claim panel on the screen canvas, hidden until a container shows it.
    void MakePanel() {
        auto* canvas = world.scene().Find("Canvas");
        panelObject = &world.Object("ClaimPanel", canvas);
        panelObject->SetActive(false);
        panelObject->AddComponent<platform::RectTransform>();
        auto& billboard = panelObject->AddComponent<UIObjectBilboard>();
        panel = &panelObject->AddComponent<ResourceContainerClaimerUI>();
        auto& button = world.Object("Claim", panelObject);
        claimButton = &button.AddComponent<platform::Button>();
        amountText = &world.Object("Amount", panelObject).AddComponent<platform::Text>();
        icon = &world.Object("Icon", panelObject).AddComponent<platform::Image>();
        panel->objectBilboard = billboard.handleAs<UIObjectBilboard>();
        panel->claimButton = platform::MakeHandle(claimButton);
        panel->amountText = platform::MakeHandle(amountText);
        panel->resourceImage = platform::MakeHandle(icon);
    }

    // A container at `at` with a trigger of radius 1.5 m, built inactive and
    // switched on so that it wakes with its fields set.
    Box MakeBox(const std::string& name, ResourceType type, std::int32_t max, Vec3 at) {
        Box b;
        auto& o = world.Object(name);
        o.transform().SetPosition(at);
        o.SetActive(false);
        auto& trigger = o.AddComponent<platform::SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 1.5f;
        b.container = &o.AddComponent<ResourceContainer>();
        b.marker = &world.Object("Marker", &o);
        b.full = &world.Object("Full", &o);
        b.uiPoint = &world.Object("UIPoint", &o);
        auto& spawn = world.Object("Spawn", &o);
        // One metre above the box, so for the box at (0, 0, 10) the claimed pieces start at (0, 1,
        // 10), the position the payout test compares with.
        spawn.transform().SetLocalPosition(Vec3(0.f, 1.f, 0.f));
        b.container->enableIfContainerFull = b.marker->handle();
        b.container->fullObject = b.full->handle();
        b.container->uiTransform = b.uiPoint->handle();
        b.container->spawnResource = spawn.handle();
        b.container->resourceType = type;
        b.container->maxAmount = max;
        if (panel)
            b.container->resourceContainerClaimerUI = panel->handleAs<ResourceContainerClaimerUI>();
        o.SetActive(true);
        return b;
    }

    Box box;
    void SetUp() override {
        // Set before StartWithPlayer, so that the panel and the box are in the scene when the run
        // starts and the box is handed the run's data. MakePanel goes first because MakeBox takes
        // the panel from the fixture.
        build = [this](platform::SceneObject&) {
            MakePanel();
            box = MakeBox("Box", ResourceType::Wood, 5, Vec3(0.f, 0.f, 10.f));
        };
        StartWithPlayer();
    }

    // Moves the player and lets the physics steps report the contacts.
    void WalkTo(Vec3 at) {
        // A jump, not a walk: triggers between the old and the new place are not touched. Contacts
        // come from the physics steps of the following frames, hence the wait.
        player->transform().SetPosition(at);
        world.Frames(2);
    }
    bool PanelShown() const { return panelObject->activeInHierarchy(); }

    std::vector<std::int32_t> SortedPieceAmounts() const {
        std::vector<std::int32_t> out;
        for (const DroppedResource* p : PiecesInFlight())
            out.push_back(p->addResource);
        std::sort(out.begin(), out.end());
        return out;
    }
};

// The claim divides by four and drops the fraction, pays four pieces of that size and adds a fifth
// with what is left, unless nothing is left. 7 gives 7 / 4 = 1, so four pieces of 1 and one of 3;
// 8 gives four of 2 and no fifth.
TEST_F(Containers, AClaimPaysFourEqualPiecesAndOneWithTheRemainder) {
    struct Case {
        std::int32_t contents;
        std::vector<std::int32_t> pieces; // sorted
    };
    // 10 leaves a remainder of 2, equal to the other pieces. Below 4 the equal share is 0, yet
    // four pieces of 0 still fly and the fifth carries everything.
    const Case cases[] = {{7, {1, 1, 1, 1, 3}},
                          {10, {2, 2, 2, 2, 2}},
                          {8, {2, 2, 2, 2}},
                          {3, {0, 0, 0, 0, 3}},
                          {1, {0, 0, 0, 0, 1}}};
    // The player's count is not reset between cases, so the expected total runs 7, 17, 25, 28, 29.
    std::int32_t paid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        box.container->AddResource(c.contents);
        box.container->ResourceClaim();
        EXPECT_EQ(SortedPieceAmounts(), c.pieces);
        for (const DroppedResource* p : PiecesInFlight())
            EXPECT_EQ(p->transform().position(), Vec3(0.f, 1.f, 10.f)) << "from spawnResource";
        EXPECT_EQ(box.container->AmountResource(), 0);
        world.Run(1.f);
        paid += c.contents;
        EXPECT_EQ(Count(ResourceType::Wood), paid) << "the pieces credit the player on arrival";
        EXPECT_TRUE(PiecesInFlight().empty());
    }
}

TEST_F(Containers, EveryDeliveryAndClaimIsAnnouncedOnceTheContentsAreSet) {
    std::vector<std::int32_t> seen;
    // The callback reads the contents back from the container, so it would see the old amount if
    // the event were raised before the new one is stored.
    box.container->ContentsChanged.Subscribe(
        [this, &seen] { seen.push_back(box.container->AmountResource()); });
    box.container->AddResource(3);
    box.container->AddResource(0);
    box.container->ResourceClaim();
    // A delivery of 0 is announced too, hence the second 3; the claim announces the emptied
    // container with 0.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{3, 3, 0}));
}

// Takes one box of capacity 5 through contents of 0, 3, 7, 9, 0 and 5. The marker shows as soon as
// there is something inside; the full object and the pointer need at least the capacity.
TEST_F(Containers, DeliveriesPastCapacityCountInFullAndBringOnePointerUntilTheClaim) {
    Box& b = box;
    EXPECT_FALSE(b.marker->activeSelf()) << "hidden at creation";
    EXPECT_FALSE(b.full->activeSelf());

    b.container->AddResource(3);
    EXPECT_TRUE(b.marker->activeSelf());
    EXPECT_FALSE(b.full->activeSelf());
    EXPECT_FALSE(b.container->IsFull());
    EXPECT_EQ(Icons(), 0u);

    b.container->AddResource(4);
    EXPECT_EQ(b.container->AmountResource(), 7) << "no cap on deliveries";
    EXPECT_TRUE(b.container->IsFull());
    EXPECT_TRUE(b.full->activeSelf());
    ASSERT_EQ(Icons(), 1u);
    ASSERT_NE(b.container->arrowPointer(), nullptr);
    EXPECT_EQ(b.container->arrowPointer()->pointerType(), PointerType::Container_Wood);
    EXPECT_EQ(b.container->arrowPointer()->target.get(), &b.container->object());

    b.container->AddResource(2);
    b.container->AddResource(0);
    EXPECT_EQ(Icons(), 1u) << "one pointer per full container";

    b.container->ResourceClaim();
    EXPECT_FALSE(b.full->activeSelf());
    EXPECT_FALSE(b.marker->activeSelf());
    EXPECT_EQ(b.container->arrowPointer(), nullptr);
    // The container lets go of its pointer at once, but the icon itself goes only when the manager
    // next runs, so frames must pass before counting.
    world.Frames(2);
    EXPECT_EQ(Icons(), 0u) << "the manager removed the released icon";

    b.container->AddResource(5);
    EXPECT_EQ(Icons(), 1u) << "full again, a pointer again";
}

TEST_F(Containers, AClaimBelowCapacityLeavesNoPointerAndNoErrorBehind) {
    // At 2 of 5 no pointer was made, so the claim has none to release and must not log that as an
    // error.
    platform::LogCapture log(world.engine->log());
    box.container->AddResource(2);
    box.container->ResourceClaim();
    world.Run(1.f);
    EXPECT_EQ(Icons(), 0u);
    EXPECT_EQ(box.container->arrowPointer(), nullptr);
    EXPECT_EQ(log.CountErrors(), 0u);
    EXPECT_EQ(Count(ResourceType::Wood), 2);
}

// A claim with nobody to pay out to (no resource spawner in the run) takes
// nothing: the contents, the marker and the pointer stay for a later claim.
TEST_F(Containers, AClaimThatCannotPayOutKeepsTheContents) {
    platform::LogCapture log(world.engine->log());
    Corvane::GameData* run = box.container->data;
    ASSERT_NE(run, nullptr);
    // The box reads the spawner from this shared GameData, so clearing it there takes it away from
    // the box. The copy of the handle puts it back later.
    const platform::Handle<ResourceSpawner> spawner = run->ResourceSpawner;
    run->ResourceSpawner.Reset();
    int announced = 0;
    box.container->ContentsChanged.Subscribe([&] { ++announced; });
    box.container->AddResource(6);
    box.container->ResourceClaim();
    EXPECT_TRUE(log.ContainsError("no resource spawner or player to pay 6 Wood out to"));
    EXPECT_EQ(box.container->AmountResource(), 6);
    EXPECT_TRUE(box.marker->activeSelf());
    EXPECT_NE(box.container->arrowPointer(), nullptr);
    EXPECT_EQ(announced, 1) << "the delivery only";
    EXPECT_TRUE(PiecesInFlight().empty());

    run->ResourceSpawner = spawner;
    box.container->ResourceClaim();
    world.Run(1.f);
    EXPECT_EQ(box.container->AmountResource(), 0);
    EXPECT_EQ(Count(ResourceType::Wood), 6) << "paid in full by the later claim";
}

TEST_F(Containers, ThePanelOpensOnlyForThePlayerAndOnlyWithSomethingToClaim) {
    WalkTo(Vec3(0.f, 0.f, 10.f));
    EXPECT_FALSE(PanelShown()) << "contents 0";
    EXPECT_FALSE(box.container->isOpen);
    WalkTo(Vec3(6.f, 0.f, 0.f));

    box.container->AddResource(7);
    EXPECT_FALSE(PanelShown()) << "a delivery does not open it";

    // Something else with a body comes by.
    auto& cart = world.Object("Cart");
    // Starts 10 m from the box and then jumps in, so that it really enters the trigger. The
    // kinematic body gives it contacts without letting it fall or be pushed.
    cart.transform().SetPosition(Vec3(10.f, 0.f, 10.f));
    cart.AddComponent<platform::Rigidbody>().isKinematic = true;
    cart.AddComponent<platform::SphereCollider>();
    world.Frames(1);
    cart.transform().SetPosition(Vec3(0.f, 0.f, 10.f));
    world.Frames(2);
    EXPECT_FALSE(PanelShown());

    WalkTo(Vec3(0.5f, 0.f, 10.f));
    ASSERT_TRUE(PanelShown());
    EXPECT_TRUE(box.container->isOpen);
    EXPECT_EQ(amountText->text, "7");
    EXPECT_EQ(icon->picture, "icon-wood");
    EXPECT_EQ(panel->lastContainer.get(), box.container);
    EXPECT_EQ(panel->objectBilboard->target.get(), box.uiPoint);

    box.container->AddResource(2);
    EXPECT_EQ(amountText->text, "9") << "a delivery while open refreshes the panel";

    WalkTo(Vec3(6.f, 0.f, 0.f));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(box.container->isOpen);
    EXPECT_EQ(box.container->AmountResource(), 9) << "leaving claims nothing";
}

TEST_F(Containers, TheClaimButtonPaysOutAndIsListenedToOnlyWhileThePanelShows) {
    // The listener count follows the panel: 0 while hidden, 1 once it shows, 0 again after the
    // claim. Listeners left behind at each opening would add up and claim more than once per
    // click.
    EXPECT_EQ(claimButton->listenerCount(), 0u);
    box.container->AddResource(7);
    WalkTo(Vec3(0.f, 0.f, 10.f));
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(claimButton->listenerCount(), 1u);

    ASSERT_TRUE(claimButton->Click().clicked());
    EXPECT_EQ(SortedPieceAmounts(), (std::vector<std::int32_t>{1, 1, 1, 1, 3}));
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(box.container->isOpen);
    EXPECT_FALSE(box.marker->activeSelf());
    EXPECT_EQ(claimButton->listenerCount(), 0u);
    EXPECT_FALSE(claimButton->Click().clicked()) << "a hidden panel takes no second claim";

    world.Run(1.f);
    EXPECT_EQ(Count(ResourceType::Wood), 7);
    EXPECT_EQ(box.container->AmountResource(), 0);
}

// Two containers with overlapping triggers share one panel: it shows the one
// the player reached last, leaving the other does not hide it, and its button
// claims the one it shows. The stone box is switched on after start, so it was
// never handed the run's data: its claim still pays the player.
TEST_F(Containers, OnePanelServesTheContainerThatShowedItLast) {
    // Triggers of 1.5 m around x = 0 and x = 2 cover -1.5 to 1.5 and 0.5 to 3.5, so they overlap
    // from 0.5 to 1.5. The player's centre goes to -1 (wood only), 1 (both) and 3 (stone only).
    Box stone = MakeBox("StoneBox", ResourceType::Stone, 5, Vec3(2.f, 0.f, 10.f));
    box.container->AddResource(4);
    stone.container->AddResource(6);

    WalkTo(Vec3(-1.f, 0.f, 10.f));
    EXPECT_EQ(panel->lastContainer.get(), box.container);
    WalkTo(Vec3(1.f, 0.f, 10.f));
    EXPECT_EQ(panel->lastContainer.get(), stone.container);
    EXPECT_EQ(amountText->text, "6");
    // Leaving the wood box must clear only its own isOpen; hiding the panel here would take it
    // from the stone box, which showed it later.
    WalkTo(Vec3(3.f, 0.f, 10.f));
    EXPECT_TRUE(PanelShown()) << "left the wood box, still at the stone box";
    EXPECT_FALSE(box.container->isOpen);

    ASSERT_TRUE(claimButton->Click().clicked());
    world.Run(1.f);
    EXPECT_EQ(Count(ResourceType::Stone), 6);
    EXPECT_EQ(Count(ResourceType::Wood), 0);
    EXPECT_EQ(box.container->AmountResource(), 4);
}

TEST_F(Containers, ThePointerTypeFollowsTheResource) {
    const std::pair<ResourceType, PointerType> cases[] = {
        {ResourceType::Wheat, PointerType::Container_Wheat},
        {ResourceType::Stone, PointerType::Container_Stone},
        {ResourceType::Money, PointerType::Container_Wood}};
    for (const auto& [resource, pointer] : cases) {
        SCOPED_TRACE(Corvane::ToString(resource));
        // Capacity 1 lets a single delivery fill the box. It stands well away from the first box.
        Box b = MakeBox("Other", resource, 1, Vec3(20.f, 0.f, 0.f));
        // The box is made after the start, so the test hands it the run's data before the delivery
        // that needs a pointer.
        b.container->Initialize(*bootstrap->GameData());
        b.container->AddResource(1);
        ASSERT_NE(b.container->arrowPointer(), nullptr);
        EXPECT_EQ(b.container->arrowPointer()->pointerType(), pointer);
    }
}

// Nothing of these mechanisms runs per frame: they act on deliveries, claims,
// contacts, removals and timed routines.
TEST(ResourceMechanisms, HaveNoFrameCallbacks) {
    // Callbacks() is a set of bits, so 0 means that no callback is asked for at all. The two
    // systems must have the OnInit bit and nothing else, hence the exact comparison.
    EXPECT_EQ(platform::ComponentTraits<ResourceContainer>::Callbacks(), 0);
    EXPECT_EQ(platform::ComponentTraits<ResourceContainerClaimerUI>::Callbacks(), 0);
    EXPECT_EQ(platform::ComponentTraits<ResourceRespawner>::Callbacks(), 0);
    EXPECT_EQ(platform::ComponentTraits<ResourceDeSpawner>::Callbacks(), 0);
    EXPECT_EQ(platform::ComponentTraits<ResourceLocker>::Callbacks(), 0);
    EXPECT_EQ(Corvane::GameSystemTraits<ResourceRespawnSystem>::Callbacks(),
              Corvane::CallbackBit(Corvane::SystemCallback::OnInit));
    EXPECT_EQ(Corvane::GameSystemTraits<ResourceDeSpawnerSystem>::Callbacks(),
              Corvane::CallbackBit(Corvane::SystemCallback::OnInit));
}

} // namespace
