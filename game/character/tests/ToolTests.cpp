// The tool in the hand is kept between attacks: shown again, it must look and
// move exactly as a fresh copy of its template made at the same moment, whatever
// happened to it while it was in use.

#include "CharacterTestKit.h"

#include "game/pooling/EnableEffect.h"
#include "game/pooling/PoolingRegistration.h"
#include "platform/tween/TweenService.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

using namespace game;
using namespace game::testing;
using Corvane::AttackType;
using platform::SceneObject;
using platform::Vec3;

namespace {

// Step of every simulated frame, so a wait of 0.1 s takes about six frames and the 0.2 s appear of
// the axe can be caught half-way.
constexpr float kFrame = 1.f / 60.f;

// A tool that grows into view when shown, with a part whose spin is switched
// off and a glow that starts hidden on a layer of its own.
constexpr const char* kAxe = R"({"object": {
    "name": "ShowAxe", "position": [0, 0.1, 0.2], "rotation": [0, 0, 30],
    "components": [{"type": "EnableEffect",
                    "fields": {"SomeEnum": "Show", "scale": [1, 1, 1], "sceleDuration": 0.2}}],
    "children": [
        {"name": "Blade", "position": [0, 0.5, 0],
         "components": [{"type": "EnableEffect", "enabled": false,
                         "fields": {"SomeEnum": "Rotate", "endValueRotate": [0, 90, 0],
                                    "rotationDuration": 1}}]},
        {"name": "Glow", "active": false, "layer": 3}]}})";

// Writes one line per object and recurses into its children, two spaces deeper per level, so two
// hierarchies can be compared as plain text and a failure shows the line that differs. Numbers are
// cut to four decimals, which hides float noise below that. The name and activeInHierarchy are
// part of the text, so both trees need equal names and equally active parents.
std::string Describe(const SceneObject& o, int depth = 0) {
    const platform::Transform& t = o.transform();
    const Vec3 p = t.localPosition(), s = t.localScale();
    const platform::Quat q = t.localRotation();
    std::string out =
        fmt::format("{:{}}{} active={} inScene={} layer={} pos=({:.4f},{:.4f},{:.4f}) "
                    "rot=({:.4f},{:.4f},{:.4f},{:.4f}) scale=({:.4f},{:.4f},{:.4f})",
                    "", 2 * depth, o.name(), o.activeSelf(), o.activeInHierarchy(), o.layer(), p.x,
                    p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z);
    // Only the enabled flags are written, in component order; the Blade's switched-off spin reads
    // as [off].
    for (const auto& c : o.components())
        out += fmt::format(" [{}]", c->enabled() ? "on" : "off");
    out += "\n";
    for (std::size_t i = 0; i < t.childCount(); ++i)
        out += Describe(t.GetChild(i).object(), depth + 1);
    return out;
}

// A character scene whose first weapon uses kAxe, with a second parent for the copies to compare
// against.
struct ToolScene {
    CharacterScene s;
    platform::TweenService* tweens = nullptr;
    platform::TemplateRef axe;
    SceneObject* reference = nullptr; // where the fresh copies go: the hand's twin

    ToolScene() {
        // Makes the EnableEffect type known before the template that names it is loaded.
        RegisterPoolingComponents(s.registry);
        tweens = &s.engine.AddService<platform::TweenService>(s.engine);
        const auto r = s.files->templates().LoadDocuments(
            {{"ShowAxe", "templates/ShowAxe.json", platform::Json::parse(kAxe)}});
        EXPECT_TRUE(static_cast<bool>(r)) << r.error;
        axe = platform::TemplateRef(s.files->templates().FindTemplate("ShowAxe"));
        // Swaps the template after CharacterScene has made its tools, so the first ShowWeapon also
        // has to replace the copy made from the earlier template.
        s.weapons->weaponConfigurations[0].weapon = axe;
        reference = &s.engine.scene().CreateObject("ReferenceHand", &s.body->transform());
    }

    // Runs whole frames until the time is reached, so the real wait may be slightly longer than
    // asked.
    void Frames(float seconds) {
        for (float t = 0.f; t < seconds; t += kFrame)
            s.Frame(kFrame);
    }
};

// What may happen to the tool between two attacks.
struct Mishap {
    // Also becomes the test's name suffix, so it must be unique and hold only characters allowed
    // in an identifier.
    const char* name;
    // Called while the tool is shown and half-way through its appear, just before DisableWeapon.
    std::function<void(ToolScene&, SceneObject& tool)> apply;
    // Whether the next ShowWeapon must return the same object; false where the tool has lost a
    // part and a new copy is expected.
    bool keepsTheTool;
};

const Mishap kMishaps[] = {
    {"NothingAfterItsAppearEnded", [](ToolScene& t, SceneObject&) { t.Frames(0.5f); }, true},
    {"HiddenHalfWayThroughItsAppear", [](ToolScene&, SceneObject&) {}, true},
    {"MovedTurnedRelayeredAndItsPartsSwitched",
     [](ToolScene& t, SceneObject& tool) {
         tool.transform().SetLocalPosition(Vec3(3.f, 2.f, 1.f));
         tool.transform().SetLocalEulerAngles(Vec3(10.f, 20.f, 30.f));
         tool.SetLayer(7);
         // Children are taken by their order in kAxe: 0 is the Blade, 1 is the Glow.
         SceneObject& blade = tool.transform().GetChild(0).object();
         blade.transform().SetLocalScale(Vec3(2.f));
         blade.GetComponent<EnableEffect>()->SetEnabled(true); // starts a spin
         tool.transform().GetChild(1).object().SetActive(true);
         // If this tween outlived the next showing, it would drag the tool towards (9, 9, 9) and
         // raise the active tween count above two.
         t.tweens->LocalMove(tool.transform(), Vec3(9.f), 5.f); // still running when shown
     },
     true},
    {"MovedToAnotherParent",
     [](ToolScene& t, SceneObject& tool) {
         // Moves the tool out of the hand and then pulls the Blade out of the tool; showing it
         // again has to undo both without adding objects.
         tool.transform().SetParent(&t.reference->transform());
         tool.transform().GetChild(0).SetParent(nullptr);
     },
     true},
    {"APartRemoved",
     [](ToolScene& t, SceneObject& tool) {
         t.s.engine.scene().Destroy(tool.transform().GetChild(1).object());
     },
     false},
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Mishap& m, std::ostream* os) {
    *os << m.name;
}

class KeptToolAfter : public ::testing::TestWithParam<Mishap> {};

} // namespace

TEST_P(KeptToolAfter, ShowsAgainAsAFreshCopyOfItsTemplate) {
    const Mishap& mishap = GetParam();
    ToolScene t;
    t.s.weapons->ShowWeapon(AttackType::Wood);
    SceneObject* tool = t.s.weapons->currentWeaponObject();
    ASSERT_NE(tool, nullptr);
    // Held as a handle because the tool may be destroyed before the comparison, when a plain
    // pointer could dangle.
    const platform::Handle<SceneObject> first = tool->handle();
    t.Frames(0.1f); // half-way through its appear
    mishap.apply(t, *tool);
    t.s.weapons->DisableWeapon();
    t.s.Frame(kFrame); // removals take effect
    // Counted after the frame that carries out removals, so a later difference can only come from
    // showing the tool again.
    const std::size_t objects = t.s.engine.scene().objectCount();

    t.s.weapons->ShowWeapon(AttackType::Wood);
    SceneObject* kept = t.s.weapons->currentWeaponObject();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept == first.get(), mishap.keepsTheTool);
    EXPECT_EQ(&kept->transform().parent()->object(), t.s.hand);
    if (mishap.keepsTheTool) {
        EXPECT_EQ(t.s.engine.scene().objectCount(), objects);
    }

    // The twin: copied now, under a hand-like parent at the same place.
    t.reference->transform().SetLocalPosition(t.s.hand->transform().localPosition());
    // No frame runs between ShowWeapon and this copy, so both appears start together and stay in
    // step in the comparisons below.
    SceneObject* fresh =
        t.s.files->Instantiate(t.s.engine.scene(), t.axe, &t.reference->transform());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Describe(*kept), Describe(*fresh)) << "right after showing";
    t.Frames(0.1f);
    EXPECT_EQ(Describe(*kept), Describe(*fresh)) << "half-way through the appear";
    // The two tweens are the scale of the kept tool and that of the fresh one; a leftover spin or
    // move would make three.
    EXPECT_EQ(t.tweens->activeCount(), 2u) << "one appear each; nothing left over";
    EXPECT_EQ(t.s.hand->transform().childCount(), t.s.weapons->weaponConfigurations.size())
        << "one tool of each kind, the replaced template's copy gone";
    t.Frames(0.3f);
    EXPECT_EQ(Describe(*kept), Describe(*fresh)) << "once it has appeared";
    // Compared with a fixed value as well, since two tools stuck at the same wrong scale would
    // still match each other.
    EXPECT_FLOAT_EQ(kept->transform().localScale().x, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Tool, KeptToolAfter, ::testing::ValuesIn(kMishaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeptTools, EachKindKeepsItsOwnToolMadeAtTheStartAndOnlyTheOneInUseIsActive) {
    CharacterScene s;
    ASSERT_EQ(s.hand->transform().childCount(), 3u) << "every kind's tool made at the start";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(s.hand->transform().GetChild(i).object().activeSelf()) << "hidden";
    const std::size_t objects = s.engine.scene().objectCount();
    s.weapons->ShowWeapon(AttackType::Wood);
    SceneObject* axe = s.weapons->currentWeaponObject();
    // There is no DisableWeapon in between, so ShowWeapon itself has to hide the axe.
    s.weapons->ShowWeapon(AttackType::Stone);
    SceneObject* pick = s.weapons->currentWeaponObject();
    ASSERT_NE(axe, nullptr);
    ASSERT_NE(pick, nullptr);
    EXPECT_NE(axe, pick);
    EXPECT_FALSE(axe->activeSelf());
    EXPECT_TRUE(pick->activeInHierarchy());
    EXPECT_EQ(s.weapons->CurrentWeapon()->level, AttackType::Stone);

    // Going back to the first kind must give the same object again, not an equal one.
    s.weapons->ShowWeapon(AttackType::Wood);
    EXPECT_EQ(s.weapons->currentWeaponObject(), axe);
    EXPECT_TRUE(axe->activeInHierarchy());
    EXPECT_FALSE(pick->activeSelf());
    EXPECT_EQ(s.hand->transform().childCount(), 3u);
    EXPECT_EQ(s.engine.scene().objectCount(), objects) << "no equip copies anything";
}
