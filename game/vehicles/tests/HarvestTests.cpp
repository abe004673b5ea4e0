// Harvesting while driven and the car's edge-of-screen pointer.

#include "CarWorld.h"

#include "game/pointers/PointerManager.h"
#include "game/pointers/PointersRegistration.h"

#include "platform/ui/UiRegistration.h"

#include <gtest/gtest.h>

using namespace game;
using namespace game::testing;
using Corvane::AttackType;
using platform::Vec3;

namespace {

TEST(Harvest, ADrivenCarStrikesOnlyItsKindAtItsClipsHitMomentsAndNothingWhileParked) {
    CarWorld w;
    CharacterScene& s = w.s();
    CarParts car = w.AddCar({0.f, 0.f, 10.f}, AttackType::Stone);
    // Both targets lie within the car's attack radius of 2 m, the stone at 1 m and the tree at
    // about 1.41 m, so only the kind can keep the tree from being struck.
    auto& stone = s.AddTarget("Stone", AttackType::Stone, {1.f, 0.f, 10.f});
    auto& tree = s.AddTarget("Tree", AttackType::Wood, {-1.f, 0.f, 11.f});
    // Lets the car's Start run, which parks it, before the two seconds of waiting are measured.
    s.Frame(0.02f);
    w.Run(2.f);
    EXPECT_TRUE(stone.hits.empty()) << "a parked car's clip holds";

    s.character->ToCar(*car.car);
    // The hit moment is 0.25 s into each play, so the strikes fall at about 0.25 s and 0.75 s,
    // well away from the ends of the measured second.
    w.Run(1.f); // two plays of the 0.5 s clip, one hit moment each
    ASSERT_EQ(stone.hits.size(), 2u);
    EXPECT_FLOAT_EQ(stone.hits[0].damage, 7.f);
    // The pieces fly to the attacker's transform: the car the player sits in.
    EXPECT_EQ(stone.hits[0].attacker, &car.transform());
    EXPECT_EQ(stone.hits[0].helper, nullptr);
    EXPECT_TRUE(tree.hits.empty()) << "another kind is never struck";

    s.character->LeaveCar();
    // As long as the driven second above, so a clip that kept playing would add two more hits.
    w.Run(1.f);
    EXPECT_EQ(stone.hits.size(), 2u);
}

// A Game state with a pointer manager, and an icon template.
struct Pointed : ::testing::Test {
    // Has to be declared before w: the callback given to w's constructor sets this pointer, and an
    // initializer running after it would reset it to null.
    PointerManager* manager = nullptr;
    // Runs while the character scene is being built, so the manager sits under the Game object
    // before the first car is added. The icon template and the player are not available here and
    // are filled in by SetUp.
    CarWorld w{[this](platform::SceneObject& game) {
        platform::Scene& scene = game.scene();
        auto& camera = scene.CreateObject("PointerCamera");
        camera.AddComponent<platform::Camera>();
        manager = &scene.CreateObject("Pointers", &game.transform()).AddComponent<PointerManager>();
        manager->_camera = camera.GetComponent<platform::Camera>()->handleAs<platform::Camera>();
        manager->targetInst = camera.handle();
        manager->pointerConfigurations = {{"car-wood", PointerType::CarPointer_Wood},
                                          {"car-stone", PointerType::CarPointer_Stone},
                                          {"car-wheat", PointerType::CarPointer_Wheat}};
    }};

    void SetUp() override {
        // The character scene registers only what it builds in code; the icon
        // template is read from a file.
        platform::RegisterUiComponents(w.s().registry);
        // Both registrations come before LoadDocuments, because the template names the component
        // types Image and PointerIcon.
        RegisterPointersComponents(w.s().registry);
        std::vector<platform::TemplateLibrary::Source> sources(1);
        sources[0].name = "Icon";
        sources[0].file = "templates/Icon.json";
        sources[0].document = platform::Json::parse(R"({"object": {"name": "Icon",
            "components": [{"type": "PointerIcon", "fields": {"_image": "Icon"}},
                           {"type": "Image"}]}})");
        const platform::LoadResult r = w.s().files->templates().LoadDocuments(std::move(sources));
        ASSERT_TRUE(static_cast<bool>(r)) << r.error;
        // The lookup can only succeed once the document above has been loaded.
        manager->_pointerPrefab =
            platform::TemplateRef(w.s().files->templates().FindTemplate("Icon"));
        manager->_playerTransform = w.s().body->object().handle();
    }
};

TEST_F(Pointed, ACarSwitchedOnGetsItsPointerAfterAFifthOfASecond) {
    struct KindCase {
        AttackType kind;
        PointerType pointer;
    };
    const KindCase kinds[] = {{AttackType::Wood, PointerType::CarPointer_Wood},
                              {AttackType::Stone, PointerType::CarPointer_Stone},
                              {AttackType::Wheat, PointerType::CarPointer_Wheat}};
    // Cars of earlier rounds stay in the world at the same spot, so the check on the icon's target
    // is what ties each pointer to its own car.
    for (const KindCase& k : kinds) {
        SCOPED_TRACE(std::string(platform::EnumToName(k.kind)));
        CarParts car = w.AddCar({0.f, 0.f, 30.f}, k.kind, false); // its zone is not bought
        // Well over the fifth of a second, so a delay that ran for an inactive car would show up
        // here.
        w.Run(0.5f);
        EXPECT_EQ(car.car->arrowPointer(), nullptr);
        car.car->object().SetActive(true); // bought
        // The two runs bracket the 0.2 s delay: nothing yet after 0.18 s, an icon after 0.22 s in
        // total.
        w.Run(0.18f);
        EXPECT_EQ(car.car->arrowPointer(), nullptr);
        w.Run(0.04f);
        PointerIcon* icon = car.car->arrowPointer();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->pointerType(), k.pointer);
        EXPECT_EQ(icon->target.get(), &car.car->object());
        EXPECT_EQ(car.car->PointerType(), k.pointer);
    }
}

TEST_F(Pointed, DisablingReleasesThePointerAndReEnablingGivesAFreshOneAfterAFifthOfASecond) {
    CarParts car = w.AddCar({0.f, 0.f, 30.f});
    w.Run(0.3f);
    // A handle is kept instead of a raw pointer because the manager removes the icon later, and
    // the handle can then be tested for that.
    platform::Handle<PointerIcon> first = platform::MakeHandle(car.car->arrowPointer());
    ASSERT_TRUE(first);

    car.car->SetEnabled(false);
    // No frame has run since the car was disabled, so the release has to happen within SetEnabled
    // itself. The icon object still exists at this point and has only lost its target.
    EXPECT_EQ(car.car->arrowPointer(), nullptr);
    EXPECT_EQ(first->target.get(), nullptr) << "released: no target, no picture";
    car.car->SetEnabled(true);
    // The wait that follows outlasts the delay, so a request left over from the short enabling
    // would have produced an icon by then.
    car.car->SetEnabled(false); // off again before its fifth of a second is up
    w.Run(0.5f);
    EXPECT_EQ(car.car->arrowPointer(), nullptr) << "a car switched off asks for nothing";
    EXPECT_FALSE(first) << "the manager removed the released icon";

    car.car->SetEnabled(true);
    // The delay starts afresh with this enabling: 0.18 s is still too early and 0.22 s is enough.
    w.Run(0.18f);
    EXPECT_EQ(car.car->arrowPointer(), nullptr);
    w.Run(0.04f);
    ASSERT_NE(car.car->arrowPointer(), nullptr);
    // One icon in the manager's list shows that the first one was dropped and that the cancelled
    // enabling added none.
    EXPECT_EQ(manager->pointerIcons.size(), 1u);
}

} // namespace
