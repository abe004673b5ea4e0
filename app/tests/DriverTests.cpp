// The driver: one reply per line, refusals that let it read on, and the
// answers of each built-in command.

#include "app/Driver.h"
#include "app/DriverInput.h"
#include "app/demo/DemoRegistration.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRegistration.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include <sstream>

namespace app::test {
namespace {

// Moves along +X at a steady speed.
class Drifter : public platform::Component {
public:
    float speed = 1.f; // metres per second
    void Update() override {
        // With the fixture's step of 0.25 s and Walker's speed of 2, a frame adds 0.5 m.
        transform().Translate({speed * engine().time().deltaTime, 0.f, 0.f});
        transform().SetRotation(platform::math::LookRotation({1.f, 0.f, 0.f}));
    }
};

// Carries one field of each kind the field command is asked for: a reference, a list of references
// and a number.
class Marker : public platform::Component {
public:
    // Left unset in the scene for the marker on Cell, where the driver must answer null.
    platform::Handle<platform::SceneObject> buddy;
    std::vector<platform::Handle<platform::SceneObject>> friends;
    int score = 0;
};
// Adds no members; it exists so that lookups by the base name can be tested against a derived
// class.
class SpecialMarker : public Marker {};

// Gives each test its own engine, a loaded scene and a driver over both. Services such as input
// and preferences are left out, so tests can first check the refusal and then add the service.
struct DriverFixture : ::testing::Test {
    DriverFixture() {
        // Registration comes before the load below, because the scene text names its components by
        // these registered strings.
        demo::RegisterDemoComponents(registry);
        platform::RegisterUiComponents(registry);
        registry.Add<Drifter>("Drifter").Field("speed", &Drifter::speed);
        registry.Add<Marker>("Marker")
            .Field("buddy", &Marker::buddy)
            .Field("friends", &Marker::friends)
            .Field("score", &Marker::score);
        // The declared base is what lets a search or a field request for "Marker" reach an object
        // that carries just a SpecialMarker.
        registry.Add<SpecialMarker>("SpecialMarker").Base<Marker>();
        const platform::SceneLoader loader(registry, nullptr, nullptr);
        // Two roots share the name "Row". A plain "Row" means the first and "Row[1]" the second,
        // so the index counts from zero. The first Row's buddy points at an object that comes
        // later in the text, so references must resolve whatever the order.
        const auto r = loader.Load(engine.scene(), Json::parse(R"({"objects": [
            {"name": "Start", "position": [0, 0, 0]},
            {"name": "End", "position": [10, 0, 0]},
            {"name": "Walker", "components": [{"type": "Drifter", "fields": {"speed": 2}}]},
            {"name": "Row", "components": [{"type": "Marker", "fields": {"buddy": "Row[1]/Cell", "friends": ["End", "Start"], "score": 4}}]},
            {"name": "Row", "children": [
                {"name": "Cell", "components": [{"type": "SpecialMarker"}]},
                {"name": "Off", "active": false, "components": [{"type": "Marker"}]}]},
            {"name": "Buy", "components": [{"type": "Button"}]},
            {"name": "Locked", "components": [{"type": "Button", "fields": {"interactable": false}}]}
        ]})"),
                                   "driver-test.json");
        // An EXPECT, since the fatal ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(r) << r.error;
    }
    // Json::parse throws on a malformed reply, so each use also checks that the driver answered
    // with valid JSON.
    Json Ask(const std::string& line) { return Json::parse(driver.HandleLine(line)); }

    platform::Engine engine;
    platform::ComponentRegistry registry;
    // Declared last because it is built from the engine and the registry. A step of 0.25 s is
    // exact in binary, so times such as 0.5 can be compared for equality.
    Driver driver{engine, registry, 0.25f};
};

TEST_F(DriverFixture, AnswersEveryLineAndReadsOnAfterARefusal) {
    // Eleven lines go in: good commands, several kinds of bad line, a blank one, and a step after
    // quit that must not run.
    std::istringstream in("{\"cmd\":\"step\",\"frames\":2}\n"
                          "not json at all\n"
                          "\xff\xfe not UTF-8 either\n"
                          "\n"
                          "{\"cmd\":\"object\",\"path\":\"Nobody\"}\n"
                          "[1, 2]\n"
                          "{\"cmd\":\"dance\"}\n"
                          "{\"cmd\":\"step\",\"frames\":\"many\"}\n"
                          "{\"cmd\":\"step\"}\n"
                          "{\"cmd\":\"quit\"}\n"
                          "{\"cmd\":\"step\"}\n");
    std::ostringstream out;
    driver.Run(in, out);
    std::vector<Json> replies;
    std::istringstream lines(out.str());
    // Parsing line by line also proves that no reply spreads over two lines.
    for (std::string l; std::getline(lines, l);)
        replies.push_back(Json::parse(l));
    ASSERT_EQ(replies.size(), 9u); // blank lines get none; nothing is read after quit
    // Two frames of 0.25 s make 0.5 s.
    EXPECT_EQ(replies[0], Json::parse(R"({"ok": true, "frame": 2, "time": 0.5})"));
    EXPECT_FALSE(replies[1]["ok"]);
    EXPECT_NE(replies[1]["error"].get<std::string>().find("not JSON"), std::string::npos);
    EXPECT_FALSE(replies[2]["ok"]); // answered, not thrown on
    // Drops the reply to the non-UTF-8 line, so the indexes below are one less than the reply's
    // place in the output.
    replies.erase(replies.begin() + 2);
    EXPECT_EQ(replies[2], Json::parse(R"({"ok": false, "error": "no object at path \"Nobody\""})"));
    EXPECT_EQ(replies[3]["error"], "a command is a JSON object with \"cmd\"");
    EXPECT_EQ(replies[4]["error"], "unknown command \"dance\"");
    EXPECT_EQ(replies[5]["error"], "\"frames\" must be a whole number");
    // Without "frames" a step runs one frame. The count goes from 2 to 3, so the refused "many"
    // step advanced nothing.
    EXPECT_EQ(replies[6]["frame"], 3);
    EXPECT_EQ(replies[7], Json::parse(R"({"ok": true})"));
    EXPECT_TRUE(driver.quit());
}

TEST_F(DriverFixture, AFailedSceneLoadStopsTheStepsAndTheReading) {
    bool failed = false;
    // The check reads the local flag by reference, so the command below can trip it while Run is
    // reading.
    driver.SetStopCheck([&] { return failed; });
    driver.AddCommand("fail", [&](const Json&) {
        failed = true;
        return Driver::Ok();
    });
    std::istringstream in("{\"cmd\":\"step\",\"frames\":2}\n{\"cmd\":\"fail\"}\n"
                          "{\"cmd\":\"step\",\"frames\":2}\n");
    std::ostringstream out;
    driver.Run(in, out);
    // The failing command still gets its own reply; the step after it gets none, because reading
    // has stopped.
    EXPECT_EQ(out.str(), "{\"ok\":true,\"frame\":2,\"time\":0.5}\n{\"ok\":true}\n");
    // Still the two frames of the first step, so the last line was not run silently either.
    EXPECT_EQ(engine.time().frameCount, 2u);
}

TEST_F(DriverFixture, ObjectRepliesShowPoseFlagsComponentsAndChildren) {
    const Json before = Ask(R"({"cmd":"object","path":"Walker"})");
    // No frame has run yet, so Walker is still where the scene put it.
    EXPECT_EQ(before["position"], Json::parse("[0, 0, 0]"));
    Ask(R"({"cmd":"step","frames":4})"); // 1 s at 2 m/s
    const Json after = Ask(R"({"cmd":"object","path":"Walker"})");
    EXPECT_TRUE(after["ok"]);
    EXPECT_NEAR(after["position"][0].get<float>(), 2.f, 1e-4f);
    EXPECT_EQ(after["components"], Json::parse(R"(["Drifter"])"));
    EXPECT_EQ(after["rotation"].size(), 4u);
    // The reply lists a rotation as x, y, z, w, which puts w at index 3 and y at index 1. If these
    // two squares alone add up to 1, x and z are zero and the turn is purely about the Y axis.
    const float w = after["rotation"][3].get<float>();
    const float y = after["rotation"][1].get<float>();
    EXPECT_NEAR(w * w + y * y, 1.f, 1e-4f); // turned about +Y to face +X

    const Json row = Ask(R"({"cmd":"object","path":"Row[1]"})");
    EXPECT_EQ(row["children"], Json::parse(R"(["Cell", "Off"])"));
    // A path reaches inactive objects too, without a special request.
    const Json off = Ask(R"({"cmd":"object","path":"Row[1]/Off"})");
    EXPECT_EQ(off["active"], false);
    // The parent is active, so it is the object's own flag that makes this false.
    EXPECT_EQ(off["activeInScene"], false);
}

TEST_F(DriverFixture, FindListsDerivedClassesInSceneOrderAndInactiveOnRequest) {
    // Cell is listed although it carries a SpecialMarker. Off is passed over because it is
    // inactive, and the first Row is written without an index.
    EXPECT_EQ(Ask(R"({"cmd":"find","component":"Marker"})")["paths"],
              Json::parse(R"(["Row", "Row[1]/Cell"])"));
    EXPECT_EQ(Ask(R"({"cmd":"find","component":"Marker","inactive":true})")["paths"],
              Json::parse(R"(["Row", "Row[1]/Cell", "Row[1]/Off"])"));
    // The match goes from derived to base and not back: plain Markers are not SpecialMarkers.
    EXPECT_EQ(Ask(R"({"cmd":"find","component":"SpecialMarker"})")["paths"],
              Json::parse(R"(["Row[1]/Cell"])"));
    // An unregistered name is refused rather than answered with an empty list, so a typing error
    // cannot pass for "none found".
    EXPECT_FALSE(Ask(R"({"cmd":"find","component":"Nope"})")["ok"]);
}

TEST_F(DriverFixture, FieldRepliesGiveValuesAndReferencesAsPaths) {
    // A reference comes back as a path in the same form that commands accept, so it can be sent
    // straight back in another request.
    EXPECT_EQ(Ask(R"({"cmd":"field","path":"Row","component":"Marker","field":"buddy"})"),
              Json::parse(R"({"ok": true, "value": "Row[1]/Cell"})"));
    EXPECT_EQ(Ask(R"({"cmd":"field","path":"Row","component":"Marker","field":"score"})")["value"],
              4);
    // Covers two rules at once: the component is found under its base name, and an unset reference
    // is null with "ok" still true.
    EXPECT_EQ(Ask(R"({"cmd":"field","path":"Row[1]/Cell","component":"Marker","field":"buddy"})")
                  ["value"],
              nullptr);
    EXPECT_EQ(
        Ask(R"({"cmd":"field","path":"Row","component":"Marker","field":"friends"})")["value"],
        Json::parse(R"(["End", "Start"])"));
    // The component is there and the field is not; the next request has the two the other way
    // round, and each refusal names the missing part.
    EXPECT_EQ(Ask(R"({"cmd":"field","path":"Row","component":"Marker","field":"nope"})")["error"],
              "Marker has no field \"nope\"");
    EXPECT_EQ(
        Ask(R"({"cmd":"field","path":"Start","component":"Marker","field":"score"})")["error"],
        "\"Start\" has no Marker component");
}

TEST_F(DriverFixture, InputCommandsFeedTheInputServiceForTheNextFrame) {
    // Both values are in range, so the refusal can come from the missing service alone.
    EXPECT_EQ(Ask(R"({"cmd":"joystick","x":0.5,"y":-1})")["error"],
              "this build has no input service");
    // Added after the driver was built, so the driver must look the service up when a command
    // arrives instead of at construction.
    auto& input = engine.AddService<platform::Input>();
    // This vector has length 1 (0.36 + 0.64), so limiting the stick to the unit circle would leave
    // it unchanged.
    EXPECT_TRUE(Ask(R"({"cmd":"joystick","x":0.6,"y":-0.8})")["ok"]);
    EXPECT_TRUE(Ask(R"({"cmd":"key","key":"space","down":true})")["ok"]);
    EXPECT_TRUE(Ask(R"({"cmd":"pointer","button":0,"down":true})")["ok"]);
    // The values are read after a frame has run, since the commands feed the next frame.
    Ask(R"({"cmd":"step","frames":1})");
    EXPECT_NEAR(input.joystick().x, 0.6f, 1e-6f);
    EXPECT_TRUE(input.GetKey(platform::KeyCode::Space));
    EXPECT_TRUE(input.GetPointerButton(platform::PointerButton::Primary));
    Ask(R"({"cmd":"step","frames":3})"); // held until changed
    EXPECT_NEAR(input.joystick().y, -0.8f, 1e-6f);
    EXPECT_TRUE(input.GetKey(platform::KeyCode::Space));

    EXPECT_EQ(Ask(R"({"cmd":"key","key":"hyperspace","down":true})")["error"],
              "no key named \"hyperspace\"");
    // The service exists by now, so this refusal and the next are about the values: 2 is outside
    // -1 to 1, and there is no button 7.
    EXPECT_FALSE(Ask(R"({"cmd":"joystick","x":2,"y":0})")["ok"]);
    EXPECT_FALSE(Ask(R"({"cmd":"pointer","button":7,"down":true})")["ok"]);
}

TEST_F(DriverFixture, ClickRunsTheButtonOrSaysWhyNot) {
    int clicks = 0;
    engine.scene().Find("Buy")->GetComponent<platform::Button>()->AddListener([&] { ++clicks; });
    EXPECT_TRUE(Ask(R"({"cmd":"click","path":"Buy"})")["ok"]);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Ask(R"({"cmd":"click","path":"Locked"})")["ok"]); // not interactable
    // Off has no button either, so this message shows that the active check comes before the
    // search for a button.
    EXPECT_EQ(Ask(R"({"cmd":"click","path":"Row[1]/Off"})")["error"],
              "\"Row[1]/Off\" is not active in the scene");
    EXPECT_EQ(Ask(R"({"cmd":"click","path":"Row"})")["error"], "no button on \"Row\"");
    EXPECT_EQ(Ask(R"({"cmd":"click","path":"Gone"})")["error"], "no object at path \"Gone\"");
    // Unchanged, so none of the refused clicks ran the listener.
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriverFixture, PrefReadsTheStoreWhateverTheValuesType) {
    EXPECT_EQ(Ask(R"({"cmd":"pref","key":"Ads"})")["error"], "this build has no preference store");
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("gatherton-driver-prefs-" + std::to_string(::getpid()));
    {
        auto& store = engine.AddService<platform::PreferenceStore>(
            engine.log(), platform::PreferenceStoreSettings{dir});
        ASSERT_TRUE(store.SetInt("Ads", 1));
        ASSERT_TRUE(store.SetFloat("volume", 0.5f));
        ASSERT_TRUE(store.SetString("saveKey", "AAEC"));
        EXPECT_EQ(Ask(R"({"cmd":"pref","key":"Ads"})")["value"], 1);
        // 0.5 is exact both as a float and as a double, so the stored float can be compared
        // without a tolerance.
        EXPECT_EQ(Ask(R"({"cmd":"pref","key":"volume"})")["value"], 0.5);
        EXPECT_EQ(Ask(R"({"cmd":"pref","key":"saveKey"})")["value"], "AAEC");
        // A missing key is a normal answer with a null value, unlike a missing store, which is
        // refused.
        EXPECT_EQ(Ask(R"({"cmd":"pref","key":"missing"})"),
                  Json::parse(R"({"ok": true, "value": null})"));
    }
    std::filesystem::remove_all(dir);
}

TEST_F(DriverFixture, LogRepliesPageThroughTheLinesAndModulesAddCommands) {
    engine.log().Info("first");
    engine.log().Error("second");
    const Json all = Ask(R"({"cmd":"log","since":0})");
    // The exact match also requires that loading the fixture's scene logged nothing.
    EXPECT_EQ(all["lines"], Json::parse(R"([{"level": "info", "text": "first"},
                                            {"level": "error", "text": "second"}])"));
    EXPECT_EQ(all["next"], 2);
    engine.log().Info("third");
    const Json rest = Ask(R"({"cmd":"log","since":2})");
    // Starting at 2 skips the two lines already seen and returns just "third".
    EXPECT_EQ(rest["lines"].size(), 1u);
    EXPECT_EQ(rest["next"], 3);

    driver.AddCommand("echo", [](const Json& c) {
        // A handler can call RequireString without testing the result: when the key is missing,
        // the driver turns the failure into the error reply checked below.
        return Driver::Ok({{"said", Driver::RequireString(c, "text")}});
    });
    EXPECT_EQ(Ask(R"({"cmd":"echo","text":"hi"})"), Json::parse(R"({"ok": true, "said": "hi"})"));
    EXPECT_EQ(Ask(R"({"cmd":"echo"})")["error"], "\"text\" is missing");
}

// A line nesting `levels` arrays inside the command object, closed or not.
std::string NestedArrays(int levels, bool closed = true) {
    // The command object is a level itself, so the depth is levels + 1. With levels at 2 the line
    // is {"cmd":"step","x":[[]]}; unclosed, it stops after the brackets and lacks the final brace
    // too.
    return R"({"cmd":"step","x":)" + std::string(levels, '[') +
           (closed ? std::string(levels, ']') + "}" : std::string());
}

struct BadLine {
    const char* what;
    // A std::string, because one line contains a NUL byte that would end a C string early.
    std::string line;
    const char* error; // a fragment of the refusal
};

TEST_F(DriverFixture, BadLinesAreRefusedWithAReasonAndTheDriverReadsOn) {
    const std::string longName(100'000, 'k');
    // Edges worth knowing: 64 arrays plus the object make 65 levels, one too many;
    // 9223372036854775808 is one more than a signed 64-bit integer holds. The NUL case passes the
    // length 15, the 14 visible bytes and the NUL, because without it the string would end early
    // and be a valid command. The joystick and key lines get their own reasons although no input
    // service exists, so values are checked before the service is looked up.
    const std::vector<BadLine> table = {
        {"a frame count beyond double range", R"({"cmd":"step","frames":1e400})",
         "a number out of range"},
        {"a negative one", R"({"cmd":"step","frames":-1e400})", "a number out of range"},
        {"an unused key beyond range", R"({"cmd":"step","x":1e400})", "a number out of range"},
        {"100,000 nested arrays", NestedArrays(100'000), "nest more than 64 deep"},
        {"100,000 open arrays, never closed", NestedArrays(100'000, false),
         "nest more than 64 deep"},
        {"100,000 nested objects",
         [] {
             std::string s;
             for (int i = 0; i < 100'000; ++i)
                 s += R"({"a":)";
             // The innermost 1 and the matching braces make this valid JSON, which leaves depth as
             // the one reason to refuse it.
             return s + "1" + std::string(100'000, '}');
         }(),
         "nest more than 64 deep"},
        {"one level past the bound", NestedArrays(64), "nest more than 64 deep"},
        {"a count past a long long", R"({"cmd":"step","frames":18446744073709551615})",
         "\"frames\" is too large"},
        {"2^63", R"({"cmd":"step","frames":9223372036854775808})", "\"frames\" is too large"},
        {"a negative count", R"({"cmd":"step","frames":-1})", "from 0 to 1000000"},
        {"too many frames", R"({"cmd":"step","frames":1000001})", "from 0 to 1000000"},
        {"a fraction", R"({"cmd":"step","frames":2.5})", "must be a whole number"},
        {"a joystick far out", R"({"cmd":"joystick","x":1e308,"y":0})", "from -1 to 1"},
        {"a negative log position", R"({"cmd":"log","since":-1})", "must not be negative"},
        {"a byte that is not UTF-8", "{\"cmd\":\"step\xff\"}", "not JSON"},
        {"an overlong encoding", "{\"cmd\":\"\xc0\xaf\"}", "not JSON"},
        {"a lone surrogate", R"({"cmd":"\ud800"})", "not JSON"},
        {"a NUL byte", std::string("{\"cmd\":\"step\"}\0", 15), "not JSON"},
        {"two values", R"({"cmd":"step"} {"cmd":"step"})", "not JSON"},
        {"a cut-off string", R"({"cmd":"st)", "not JSON"},
        {"a number as the command", R"({"cmd":5})", "\"cmd\" must name a command"},
        {"an empty command", R"({"cmd":""})", "unknown command \"\""},
        {"a huge command name", R"({"cmd":")" + longName + "\"}", "(100000 bytes)"},
        {"a huge key name", R"({"cmd":"key","down":true,"key":")" + longName + "\"}",
         "(100000 bytes)"},
    };
    // Counts the good steps sent between the bad lines.
    long long frames = 0;
    for (const BadLine& bad : table) {
        SCOPED_TRACE(bad.what);
        const std::string raw = driver.HandleLine(bad.line);
        // Two lines carry names of 100,000 bytes, so a reply must give the length instead of
        // quoting them in full.
        EXPECT_LT(raw.size(), 600u) << "the refusal quotes too much";
        const Json reply = Json::parse(raw);
        EXPECT_EQ(reply["ok"], false);
        // value() falls back to an empty string, so a reply without "error" fails this check with
        // the raw text shown instead of throwing.
        EXPECT_NE(reply.value("error", "").find(bad.error), std::string::npos) << raw;
        // The count must rise by exactly one per round, which proves that the bad line itself ran
        // no frames.
        EXPECT_EQ(Ask(R"({"cmd":"step"})")["frame"], ++frames); // and reads on
    }
}

TEST_F(DriverFixture, NestingUpToTheBoundIsRead) {
    // One array fewer than the refused case in the table above: 63 + 1 = 64 levels, exactly the
    // limit.
    EXPECT_EQ(Ask(NestedArrays(63))["ok"], true); // the command object and 63 arrays
}

TEST_F(DriverFixture, NumbersThatNoLineCanHoldAreRefusedInCommandsBuiltInCode) {
    // JSON text cannot express NaN or infinity, so these are put into a Json value and given to
    // Handle directly, without going through a line.
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        const Json reply = driver.Handle({{"cmd", "joystick"}, {"x", bad}, {"y", 0}});
        EXPECT_EQ(reply["error"], "\"x\" must be a finite number");
    }
}

TEST_F(DriverFixture, TooLongLinesAreSkippedToTheirEndAndRefused) {
    // A second driver on the same engine, with a limit small enough to exceed by hand. The
    // fixture's own driver runs nothing here, so frames count from 1.
    Driver bounded(engine, registry, 0.25f, {.lineBytes = 64}, /*echoLog=*/false);
    // The first line is 200 bytes of brackets and spaces, and must be refused once, for its
    // length. The 65 spaces would count as blank and get no reply if they were one byte or more
    // shorter.
    std::istringstream in(std::string(100, '[') + std::string(100, ' ') + "\n" +
                          "{\"cmd\":\"step\"}\n" + std::string(65, ' ') + "\n" +
                          "{\"cmd\":\"step\"}"); // the last line has no newline
    std::ostringstream out;
    bounded.Run(in, out);
    EXPECT_EQ(out.str(), "{\"ok\":false,\"error\":\"a line holds at most 64 bytes\"}\n"
                         "{\"ok\":true,\"frame\":1,\"time\":0.25}\n"
                         "{\"ok\":false,\"error\":\"a line holds at most 64 bytes\"}\n"
                         "{\"ok\":true,\"frame\":2,\"time\":0.5}\n");
    // HandleLine applies the limit by itself too, for callers that do not read through Run.
    EXPECT_EQ(Json::parse(bounded.HandleLine(std::string(65, ' ')))["error"],
              "a line holds at most 64 bytes");
}

TEST(DriverInput, BoundedLinesKeepTheirStartAndEndAtNewlinesOrTheEnd) {
    std::istringstream in("abcdefgh\nab\n\nxyz");
    std::string line;
    // The first four bytes are kept and the rest of the line is consumed, so the next read starts
    // at "ab" and not at "efgh".
    EXPECT_EQ(ReadBoundedLine(in, line, 4), LineRead::TooLong);
    EXPECT_EQ(line, "abcd");
    EXPECT_EQ(ReadBoundedLine(in, line, 4), LineRead::Line);
    EXPECT_EQ(line, "ab");
    // An empty line is still a line; the caller must not take an empty string for the end of the
    // input.
    EXPECT_EQ(ReadBoundedLine(in, line, 4), LineRead::Line);
    EXPECT_EQ(line, "");
    // Text that ends without a newline counts as a full line, and End comes on the call after it.
    EXPECT_EQ(ReadBoundedLine(in, line, 4), LineRead::Line);
    EXPECT_EQ(line, "xyz");
    EXPECT_EQ(ReadBoundedLine(in, line, 4), LineRead::End);
}

} // namespace
} // namespace app::test
