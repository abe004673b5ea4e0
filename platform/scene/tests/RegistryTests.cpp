// The registry's field table: every codec through a JSON round trip, the error
// each bad value gets, inheritance, interfaces, copies that remap references.

#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectPath.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace platform::test {
namespace {

// Stone has the value 2 but stands at place 1 in the name table, so code that confused a value
// with its place would show up in the tests.
enum class Kind { Wood = 0, Stone = 2 };
constexpr EnumName<Kind> kKindNames[] = {{Kind::Wood, "Wood"}, {Kind::Stone, "Stone"}};
// The parameter has no name because only its type counts: it selects this overload for Kind. The
// span stays valid because the table it points to lives as long as the program.
constexpr std::span<const EnumName<Kind>> EnumNames(Kind) {
    return kKindNames;
}

struct PriceLine {
    Kind kind = Kind::Wood;
    int amount = 0;
};

class Settings : public Asset {
public:
    float speed = 1.f;
};
// A second asset type, so that a name can be found and still be of the wrong type for a field that
// wants Settings.
class OtherAsset : public Asset {};

// An interface that is not a Component. Its virtual destructor makes it polymorphic, which the
// dynamic_cast from Hurtable to Mover in the tests depends on.
class Hurtable {
public:
    virtual ~Hurtable() = default;
};

class MoverBase : public Component {
public:
    float speed = 1.f;
};

// Has fields of many different types, so one object can exercise the whole field table. It
// inherits one field from a registered base and can also be referred to through the Hurtable
// interface.
class Mover : public MoverBase, public Hurtable {
public:
    int count = 0;
    // A narrow type, so that range checks have something to refuse: 255 fits, while 256 and -1 do
    // not.
    std::uint8_t small = 0;
    bool flag = false;
    std::string label;
    Kind kind = Kind::Wood;
    Vec2 v2{0.f};
    Vec3 v3{0.f};
    Vec4 v4{0.f};
    Color color;
    Quat rotation = math::Identity();
    Handle<SceneObject> target;
    Handle<Mover> other;
    Handle<Hurtable> hurt;
    AssetRef<Settings> settings;
    std::vector<PriceLine> prices;
    std::map<Kind, int> levels;
    std::map<std::string, float> weights;
    std::vector<Handle<SceneObject>> targets;

    int health() const { return health_; }
    void SetHealth(int h) { health_ = h; }

private:
    // Private, so the registry cannot use a member pointer as it does for the other fields; it
    // reads and writes through health() and SetHealth.
    int health_ = 10;
};

class Unregistered {}; // a record type nobody registered
// Can be registered even though the type of its field is not; CheckComplete is what reports the
// gap.
class Careless : public Component {
public:
    Unregistered value;
};

// The order of the Field calls is visible outside: names are listed with inherited fields first
// and then in this order, as in the error text "fields: speed, count,".
void Register(ComponentRegistry& r) {
    r.AddRecord<PriceLine>("PriceLine")
        .Field("kind", &PriceLine::kind)
        .Field("amount", &PriceLine::amount);
    r.AddAsset<Settings>("Settings").Field("speed", &Settings::speed);
    r.AddAsset<OtherAsset>("OtherAsset");
    r.AddAbstract<Hurtable>("Hurtable");
    r.Add<MoverBase>("MoverBase").Field("speed", &MoverBase::speed);
    r.Add<Mover>("Mover")
        .Base<MoverBase>()
        .Field("count", &Mover::count)
        .Field("small", &Mover::small)
        .Field("flag", &Mover::flag)
        .Field("label", &Mover::label)
        .Field("kind", &Mover::kind)
        .Field("v2", &Mover::v2)
        .Field("v3", &Mover::v3)
        .Field("v4", &Mover::v4)
        .Field("color", &Mover::color)
        .Field("rotation", &Mover::rotation)
        .Field("target", &Mover::target)
        .Field("other", &Mover::other)
        .Field("hurt", &Mover::hurt)
        .Field("settings", &Mover::settings)
        .Field("prices", &Mover::prices)
        .Field("levels", &Mover::levels)
        .Field("weights", &Mover::weights)
        .Field("targets", &Mover::targets)
        .Field("health", &Mover::health, &Mover::SetHealth);
}

// A small asset source that owns its assets. An unknown name gives null, which the field reader
// turns into a "no asset named" error.
class TestAssets : public AssetSource {
public:
    Asset* FindAsset(std::string_view name) const override {
        // This map has no transparent comparison, so the string_view must be made into a string
        // for the lookup.
        const auto it = assets.find(std::string(name));
        return it == assets.end() ? nullptr : it->second.get();
    }
    std::map<std::string, std::unique_ptr<Asset>> assets;
};

// Builds a scene with A, two objects called B, and Child below the second B, so "B[1]/Child" needs
// the index to be found. A and Child each carry a Mover; the first B has none until a test adds
// one. The engine is declared before the resolver, which is built from its scene.
struct RegistryFixture : ::testing::Test {
    RegistryFixture() : resolver(engine.scene()) {
        Register(registry);
        Scene& s = engine.scene();
        a = &s.CreateObject("A");
        b0 = &s.CreateObject("B");
        b1 = &s.CreateObject("B");
        child = &s.CreateObject("Child", &b1->transform());
        mover = &a->AddComponent<Mover>();
        otherMover = &child->AddComponent<Mover>();
        auto settings = std::make_unique<Settings>();
        settings->SetAssetName("Fast");
        assets.assets["Fast"] = std::move(settings);
        auto other = std::make_unique<OtherAsset>();
        other->SetAssetName("Wrong");
        assets.assets["Wrong"] = std::move(other);
        // The context only points at these members and does not own them. Tests that need a clean
        // error state copy it.
        ctx.registry = &registry;
        ctx.objects = &resolver;
        ctx.assets = &assets;
    }
    const ClassInfo& moverClass() const { return *registry.Find("Mover"); }

    Engine engine;
    ComponentRegistry registry;
    ScenePathResolver resolver;
    TestAssets assets;
    FieldContext ctx;
    SceneObject* a = nullptr;
    SceneObject* b0 = nullptr;
    SceneObject* b1 = nullptr;
    SceneObject* child = nullptr;
    Mover* mover = nullptr;
    Mover* otherMover = nullptr;
};

// Reads a document into a Mover, checks the fields, then writes them out and compares with the
// input. Where a value has more than one form in a file, the written form may differ, so the
// expected document is adjusted first.
TEST_F(RegistryFixture, EveryCodecSurvivesARoundTripThroughJson) {
    const Json in = Json::parse(R"({
        "speed": 2.5, "count": -7, "small": 255, "flag": true, "label": "hello",
        "kind": "Stone", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
        "color": [1, 0.5, 0.25, 0.75], "target": "B[1]/Child", "other": "B[1]/Child",
        "hurt": {"object": "A", "component": "Mover"}, "settings": "Fast",
        "prices": [{"kind": "Stone", "amount": 3}, {"amount": 4}],
        "levels": {"Wood": 1, "Stone": 2}, "weights": {"x": 0.5},
        "targets": ["A", "B", null], "health": 42
    })");
    ASSERT_TRUE(moverClass().ReadFields(*mover, in, ctx)) << ctx.error();

    EXPECT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->count, -7);
    EXPECT_EQ(mover->small, 255);
    EXPECT_EQ(mover->kind, Kind::Stone);
    EXPECT_EQ(mover->color, (Color{1.f, 0.5f, 0.25f, 0.75f}));
    EXPECT_EQ(mover->target.get(), child);
    EXPECT_EQ(mover->other.get(), otherMover);
    // The handle gives a Hurtable pointer, so a cast is needed before it can be compared with the
    // Mover it belongs to.
    EXPECT_EQ(dynamic_cast<Mover*>(mover->hurt.get()), mover);
    EXPECT_EQ(mover->settings.get(), assets.assets["Fast"].get());
    ASSERT_EQ(mover->prices.size(), 2u);
    EXPECT_EQ(mover->prices[1].kind, Kind::Wood); // left out: the record's default
    EXPECT_EQ(mover->levels.at(Kind::Stone), 2);
    ASSERT_EQ(mover->targets.size(), 3u);
    EXPECT_EQ(mover->targets[1].get(), b0);
    EXPECT_FALSE(mover->targets[2]);
    EXPECT_EQ(mover->health(), 42);

    Json out = moverClass().WriteFields(*mover, ctx);
    Json expected = in;
    expected["hurt"] = "A"; // references are written as object paths
    expected["prices"][1] = Json{{"kind", "Wood"}, {"amount", 4}}; // fields in table order
    // The input has no rotation, but writing puts out all fields, so the identity appears as three
    // angles of zero.
    expected["rotation"] = Json::array({0.f, 0.f, 0.f});
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(out[it.key()], it.value()) << it.key();
    // The loop above looks only at expected keys; comparing the sizes catches a field that was
    // written but not expected.
    EXPECT_EQ(out.size(), expected.size());
}

TEST_F(RegistryFixture, RotationsAreEulerDegreesInFiles) {
    ASSERT_TRUE(moverClass().ReadField(*mover, "rotation", Json::parse("[0, 90, 0]"), ctx));
    const Vec3 forward = mover->rotation * math::Forward();
    EXPECT_NEAR(forward.x, 1.f, 1e-5f); // +Z turned 90 degrees about +Y is +X
    // Element 1 is the angle about Y. The tolerance is wider than above because the angle was
    // turned into a quaternion and back.
    const Json back = *moverClass().WriteField(*mover, "rotation", ctx);
    EXPECT_NEAR(back[1].get<float>(), 90.f, 1e-3f);
}

TEST_F(RegistryFixture, ColoursReadFromHexadecimalText) {
    // Eight digits include alpha as the last pair: hexadecimal 80 is 128, and 128 / 255 is about
    // 0.502. Six digits leave alpha out, and it becomes 1. Letters may be upper or lower case.
    ASSERT_TRUE(moverClass().ReadField(*mover, "color", "#ff000080", ctx));
    EXPECT_EQ(mover->color.r, 1.f);
    EXPECT_NEAR(mover->color.a, 128.f / 255.f, 1e-6f);
    ASSERT_TRUE(moverClass().ReadField(*mover, "color", "#00FF00", ctx));
    EXPECT_EQ(mover->color, (Color{0.f, 1.f, 0.f, 1.f}));
}

TEST_F(RegistryFixture, EachBadValueFailsWithAMessageNamingTheField) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Each message begins with the path to the bad value, built up through nested data with places
    // counted from zero: "x" in the second price gives prices[1].amount, and a bad map key gives
    // levels["Gold"].
    const Case cases[] = {
        {R"({"speed": "fast"})", R"(speed: expected a number, got "fast")"},
        {R"({"count": 1.5})", "count: expected a whole number, got 1.5"},
        {R"({"small": 256})", "small: 256 is out of range"},
        {R"({"small": -1})", "small: -1 is out of range"},
        {R"({"flag": 1})", "flag: expected true or false, got 1"},
        {R"({"label": 3})", "label: expected a string, got 3"},
        {R"({"kind": "Gold"})", R"(kind: expected one of Wood, Stone, got "Gold")"},
        {R"({"v3": [1, 2]})", "v3: expected a list of 3 numbers [x, y, z], got a list of 2"},
        {R"({"v2": [1, "y"]})", "v2: expected a list of 2 numbers [x, y], element 1 is \"y\""},
        {R"({"color": "#ff00zz"})", "color: expected a colour"},
        {R"({"color": [2, 0, 0]})", "color: colour channel 0 is 2, outside 0 to 1"},
        {R"({"rotation": [0, 90]})", "rotation: expected Euler angles in degrees"},
        {R"({"target": "Nowhere"})", R"(target: no object at path "Nowhere")"},
        {R"({"target": "B[2]"})", R"(target: no object at path "B[2]")"},
        {R"({"other": "B"})", R"(other: object "B" has no Mover component)"},
        {R"({"hurt": {"object": "A", "component": "Nope"}})",
         R"(hurt: no component class named "Nope")"},
        {R"({"settings": "Slow"})", R"(settings: no asset named "Slow")"},
        {R"({"settings": "Wrong"})", R"(settings: asset "Wrong" is a OtherAsset, not a Settings)"},
        {R"({"prices": [{"amount": 1}, {"amount": "x"}]})",
         R"(prices[1].amount: expected a whole number, got "x")"},
        {R"({"prices": [{"cost": 1}]})", R"(prices[0].cost: PriceLine has no field "cost")"},
        {R"({"levels": {"Gold": 1}})", R"(levels["Gold"]: expected one of Wood, Stone)"},
        {R"({"weights": [1]})", "weights: expected an object of keys and values, got a list of 1"},
        {R"({"targets": ["A", 5]})", "targets[1]: expected an object path, got 5"},
        {R"({"speeed": 1})", R"(speeed: Mover has no field "speeed" (fields: speed, count,)"},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy of the context with the error cleared, so a message left
        // by one case cannot pass for the result of the next.
        FieldContext fresh = ctx;
        fresh.ClearError();
        EXPECT_FALSE(moverClass().ReadFields(*mover, Json::parse(c.fields), fresh)) << c.fields;
        EXPECT_NE(fresh.error().find(c.message), std::string::npos)
            << c.fields << "\n  got: " << fresh.error() << "\n  want: " << c.message;
    }
}

// The first element of the new list is valid and the second is not. The old list must survive
// whole, so a list has to be read completely before it replaces the field.
TEST_F(RegistryFixture, AFailedReadLeavesTheFieldAsItWas) {
    mover->prices = {{Kind::Stone, 9}};
    EXPECT_FALSE(moverClass().ReadField(*mover, "prices",
                                        Json::parse(R"([{"amount": 1}, {"amount": "x"}])"), ctx));
    ASSERT_EQ(mover->prices.size(), 1u);
    EXPECT_EQ(mover->prices[0].amount, 9);
}

TEST_F(RegistryFixture, ClassesKnowTheirBasesAndInterfaces) {
    const ClassInfo& base = *registry.Find("MoverBase");
    const ClassInfo& hurtable = *registry.Find("Hurtable");
    EXPECT_TRUE(base.IsInstance(*mover));
    EXPECT_TRUE(hurtable.IsInstance(*mover));
    EXPECT_TRUE(hurtable.abstract());
    EXPECT_FALSE(moverClass().abstract());
    // The lookup goes by the object's real class, so a Mover gives Mover's entry and not that of
    // its base.
    EXPECT_EQ(registry.ClassOf(*mover), &moverClass());
    EXPECT_EQ(moverClass().FieldNames().front(), "speed"); // inherited fields first
    EXPECT_NE(moverClass().FindField("speed"), nullptr);
    EXPECT_EQ(base.FindField("count"), nullptr);

    // Create also attaches the new component to the object, which is why b0 can find it
    // afterwards.
    Component& made = moverClass().Create(*b0);
    EXPECT_NE(dynamic_cast<Mover*>(&made), nullptr);
    EXPECT_EQ(b0->GetComponent<Mover>(), &made);
}

TEST_F(RegistryFixture, CopiesMapReferencesInsideTheTreeAndKeepTheOthers) {
    // The copied tree is {A}; its copy is B[0]. References to A become B[0],
    // references to anything else stay.
    Mover& copy = b0->AddComponent<Mover>();
    // Takes over the base constructor, which leaves the four pointers unset, so they must be
    // filled in before CopyFields is called. Both functions return what they do not know
    // unchanged, and that is what keeps references to objects outside the copied tree.
    struct Map : CopyContext {
        using CopyContext::CopyContext;
        SceneObject* MapObject(SceneObject* o) const override { return o == from ? to : o; }
        Component* MapComponent(Component* c) const override { return c == fromC ? toC : c; }
        SceneObject* from;
        SceneObject* to;
        Component* fromC;
        Component* toC;
    } map(registry);
    map.from = a;
    map.to = b0;
    map.fromC = mover;
    map.toC = &copy;

    mover->target = a->handle();
    mover->targets = {a->handle(), child->handle()};
    // This Mover sits on Child, outside the copied tree, so the copy must still point at it. The
    // next field points at the source itself, through the interface, and has to move to the copy.
    mover->other = otherMover->handleAs<Mover>();
    mover->hurt = MakeHandle<Hurtable>(mover);
    mover->prices = {{Kind::Stone, 5}};
    mover->SetHealth(3);
    moverClass().CopyFields(*mover, copy, map);

    EXPECT_EQ(copy.target.get(), b0);
    EXPECT_EQ(copy.targets[0].get(), b0);
    EXPECT_EQ(copy.targets[1].get(), child);
    EXPECT_EQ(copy.other.get(), otherMover);
    EXPECT_EQ(dynamic_cast<Mover*>(copy.hurt.get()), &copy);
    EXPECT_EQ(copy.prices[0].amount, 5);
    EXPECT_EQ(copy.health(), 3);
}

// Registering a class with missing parts does not fail at once; CheckComplete gathers the gaps as
// a list, here one for a field type and one for a base. Adding the missing types afterwards clears
// them, so the order of registration is free.
TEST(RegistryCheck, ReportsRecordTypesAndBasesNeverRegistered) {
    ComponentRegistry registry;
    registry.Add<Careless>("Careless").Field("value", &Careless::value);
    registry.Add<Mover>("Mover").Base<MoverBase>();
    const auto problems = registry.CheckComplete();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Careless has a field of type"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("Mover names base"), std::string::npos) << problems[1];

    registry.AddRecord<Unregistered>("Unregistered");
    registry.Add<MoverBase>("MoverBase");
    EXPECT_TRUE(registry.CheckComplete().empty());
}

TEST(ObjectPaths, IndexSiblingsThatShareAName) {
    Engine engine;
    Scene& s = engine.scene();
    SceneObject& row0 = s.CreateObject("Row");
    SceneObject& row1 = s.CreateObject("Row");
    SceneObject& cell = s.CreateObject("Cell", &row1.transform());
    SceneObject& cell1 = s.CreateObject("Cell", &row1.transform());
    // The first of several siblings is written without an index, so only later ones get a number.
    // Reading accepts both "Row" and "Row[0]" for it.
    EXPECT_EQ(ObjectPath(row0), "Row");
    EXPECT_EQ(ObjectPath(cell1), "Row[1]/Cell[1]");
    EXPECT_EQ(FindObjectByPath(s, "Row[1]/Cell"), &cell);
    EXPECT_EQ(FindObjectByPath(s, "Row[1]/Cell[1]"), &cell1);
    EXPECT_EQ(FindObjectByPath(s, "Row[0]"), &row0);
    // "Row[2]" is well formed but goes past the last of the two Rows; the others are malformed.
    // Both kinds give null instead of a near match.
    for (const char* bad : {"", "Row/", "/Row", "Row[", "Row[x]", "Row[]", "Row[2]", "Row//Cell"})
        EXPECT_EQ(FindObjectByPath(s, bad), nullptr) << bad;
}

} // namespace
} // namespace platform::test
