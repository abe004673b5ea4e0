// Opening web pages: which addresses go out, and that the opener gets the
// address as one argument that no shell interprets. A stand-in opener on PATH
// writes down what it was given, so no browser ever starts.

#include "snippets/settings/OpenURLButtonComponent.h"
#include "snippets/settings/UrlOpener.h"
#include "snippets/settings/WebAddress.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/tests/TempDirectory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>

using namespace Snippets::Settings;
using platform::test::ReadFile;
using platform::test::TempDirectory;
using platform::test::WriteFile;

namespace {

// The accepted rows show that the scheme's case does not matter and that spaces, quotes and shell
// characters are allowed. The refused rows cover an empty rest, missing slashes, other schemes,
// leading spaces, plain paths and options, and control characters.
TEST(WebAddressTest, OnlyHttpAndHttpsAddressesAreWebAddresses) {
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"https://example.org/", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Path?q=1&r=2", true},
        {"https://example.org/a b;c&d$(e)'f\"", true},
        {"https://", false},
        {"http:/example.org", false},
        {"https:example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript://example.org", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org", false},
        {"  https://example.org", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
        {"https://example.org/\nfile:///etc", false},
        {"https://example.org/\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
    // The length is given because a view made from the bare literal would end at the NUL: 8
    // characters of scheme and slashes plus one letter make 9, an acceptable address. With 11 the
    // NUL and the letter after it are included.
    EXPECT_FALSE(IsWebAddress(std::string_view("https://a\0b", 11)));
}

// A folder with a stand-in `xdg-open` first on PATH for the test's life. The
// stand-in writes how many arguments it got, its first argument byte for byte,
// and where its standard output led.
class StandInOpener {
public:
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned, and a null result must not reach the string's constructor.
    StandInOpener() : oldPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const auto script = dir_.path() / "xdg-open";
        // The values are written without a trailing newline, so tests can compare them exactly.
        // The link is read through the script's own process number, because inside the command
        // substitution standard output is a pipe, not the stream the opener was given.
        WriteFile(script, "#!/bin/sh\n"
                          "out='" +
                              dir_.path().string() +
                              "'\n"
                              "printf '%s' \"$#\" >\"$out/count\"\n"
                              "printf '%s' \"$1\" >\"$out/argument\"\n"
                              "target=$(readlink /proc/$$/fd/1)\n"
                              "printf '%s' \"$target\" >\"$out/stdout\"\n"
                              "echo 'a line the driver must never see'\n");
        ::chmod(script.c_str(), 0755);
        ::setenv("PATH", (dir_.path().string() + ":" + oldPath_).c_str(), 1);
    }
    // PATH is restored in the destructor's body, which runs before dir_ is destroyed, so the
    // search path stops naming the folder first.
    ~StandInOpener() { ::setenv("PATH", oldPath_.c_str(), 1); }

    // The count is the first file the script writes. Its presence proves a start, not that the
    // other files are complete.
    bool ran() const { return std::filesystem::exists(dir_.path() / "count"); }
    std::string Read(const char* file) const { return ReadFile(dir_.path() / file); }

private:
    TempDirectory dir_;
    std::string oldPath_;
};

// Collects the opener's exit: afterwards what it wrote is complete.
void WaitForOpeners(UrlOpener& opener) {
    // At 5 ms a round, 1000 rounds allow at least 5 seconds before the wait gives up.
    for (int i = 0; i < 1000 && opener.running() > 0; ++i) {
        opener.Reap();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A fatal assertion returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_EQ(opener.running(), 0u) << "the opener did not finish";
}

TEST(UrlOpenerTest, AWebAddressReachesTheOpenerAsOneUninterpretedArgument) {
    // Each address after the first would change or split if a shell read it. The second would also
    // create a marker file, whose absence is checked at the end.
    const char* addresses[] = {
        "https://example.org/",
        "https://example.org/?a=1&b=2;touch /tmp/gatherton-pwned",
        "https://example.org/a page with spaces",
        "http://example.org/$(id)`id`'\"*",
    };
    const std::filesystem::path pwned = "/tmp/gatherton-pwned";
    // A marker left by an earlier run would fail the final check for the wrong reason.
    std::filesystem::remove(pwned);
    for (const char* address : addresses) {
        StandInOpener standIn;
        platform::Log log;
        platform::LogCapture capture(log);
        UrlOpener opener(log, {.mode = UrlOpenMode::Launch});
        EXPECT_EQ(opener.Open(address), UrlOpenOutcome::Started) << address;
        WaitForOpeners(opener);
        // One argument even for the address with spaces shows that nothing split it.
        EXPECT_EQ(standIn.Read("count"), "1") << address;
        EXPECT_EQ(standIn.Read("argument"), address);
        EXPECT_EQ(standIn.Read("stdout"), "/dev/null");
        EXPECT_EQ(capture.CountErrors(), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(pwned));
}

TEST(UrlOpenerTest, AnythingButAWebAddressStartsNothingAndIsAnError) {
    for (const char* address : {"file:///etc/passwd", "javascript:alert(document.cookie)",
                                "FILE:///home", "data:text/html,<script>1</script>"}) {
        StandInOpener standIn;
        platform::Log log;
        platform::LogCapture capture(log);
        UrlOpener opener(log, {.mode = UrlOpenMode::Launch});
        EXPECT_EQ(opener.Open(address), UrlOpenOutcome::Refused) << address;
        EXPECT_EQ(opener.running(), 0u);
        // There is no exit to wait for when nothing should start, so a short pause gives a wrongly
        // started script time to leave its file.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(standIn.ran()) << address;
        EXPECT_TRUE(capture.ContainsError("UrlOpener: refused to open")) << address;
        // The log prints the address in its escaped, quoted form. None of these addresses holds a
        // quote, a backslash or a control character, so the plain text can be searched for.
        EXPECT_TRUE(capture.ContainsError(address)) << address;
    }
}

TEST(UrlOpenerTest, ALogOnlyRunLogsTheRequestAndStartsNothing) {
    StandInOpener standIn;
    platform::Log log;
    platform::LogCapture capture(log);
    // Empty settings mean the log-only mode, so nothing starts although an opener is on PATH.
    UrlOpener opener(log, {});
    EXPECT_EQ(opener.Open("https://example.org/"), UrlOpenOutcome::Logged);
    EXPECT_EQ(opener.running(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(standIn.ran());
    EXPECT_TRUE(capture.Contains("asked to open \"https://example.org/\""));
    EXPECT_EQ(capture.CountErrors(), 0u);
}

TEST(UrlOpenerTest, AnOpenerThatCannotStartIsAnError) {
    platform::Log log;
    platform::LogCapture capture(log);
    UrlOpener opener(log, {.mode = UrlOpenMode::Launch, .program = "gatherton-no-such-opener"});
    // This relies on posix_spawnp reporting the missing program itself. A C library that let the
    // child exit with 127 instead would give Started here and a failure only when the child is
    // collected.
    EXPECT_EQ(opener.Open("https://example.org/"), UrlOpenOutcome::Failed);
    EXPECT_TRUE(capture.ContainsError("could not start \"gatherton-no-such-opener\""));
}

TEST(OpenUrlButtonTest, AClickOpensTheSceneAddressThroughTheRunsOpener) {
    StandInOpener standIn;
    platform::Engine engine;
    platform::LogCapture capture(engine.log());
    auto& opener =
        engine.AddService<UrlOpener>(engine.log(), UrlOpenerSettings{UrlOpenMode::Launch});
    auto& object = engine.scene().CreateObject("Link");
    auto& button = object.AddComponent<platform::Button>();
    object.AddComponent<OpenURLButtonComponent>()._url = "https://example.org/help?a&b";
    ASSERT_TRUE(button.Click().clicked());
    // The count holds even if the script has already exited, because a child leaves the list only
    // when Reap collects it.
    EXPECT_EQ(opener.running(), 1u);
    WaitForOpeners(opener);
    EXPECT_EQ(standIn.Read("argument"), "https://example.org/help?a&b");
    // A finished opener is collected at the end of a frame too.
    ASSERT_TRUE(button.Click().clicked());
    // This loop never calls Reap itself: RunFrame has to reach it through EndFrame.
    for (int i = 0; i < 1000 && opener.running() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.RunFrame(1.f / 60.f);
    }
    EXPECT_EQ(opener.running(), 0u);
}

TEST(OpenUrlButtonTest, WithoutAnOpenerAClickIsLoggedOnlyAndABadAddressStillRefused) {
    StandInOpener standIn;
    platform::Engine engine;
    platform::LogCapture capture(engine.log());
    auto& object = engine.scene().CreateObject("Link");
    auto& button = object.AddComponent<platform::Button>();
    auto& link = object.AddComponent<OpenURLButtonComponent>();
    link._url = "https://example.org/";
    ASSERT_TRUE(button.Click().clicked());
    EXPECT_TRUE(capture.Contains("asked to open \"https://example.org/\""));
    // The address changes after the component was attached and used, so Open has to read the field
    // at each call.
    link._url = "javascript:void(0)";
    EXPECT_EQ(link.Open(), UrlOpenOutcome::Refused);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(standIn.ran());
}

TEST(OpenUrlButtonTest, ALinkWithoutAButtonSaysSo) {
    platform::Engine engine;
    platform::LogCapture capture(engine.log());
    // No frame is run, so the error has to be logged while the component is being added.
    engine.scene().CreateObject("Bare").AddComponent<OpenURLButtonComponent>();
    EXPECT_TRUE(capture.ContainsError("\"Bare\" has no Button"));
}

} // namespace

namespace {

// A link with a message label under it, the label hidden from the start.
struct LinkWithMessage {
    explicit LinkWithMessage(platform::Engine& engine) {
        auto& object = engine.scene().CreateObject("Link");
        // The object stays off until the address, label and texts are set, so the component does
        // not wake with half of its fields.
        object.SetActive(false);
        button = &object.AddComponent<platform::Button>();
        auto& labelObject = engine.scene().CreateObject("Message", &object.transform());
        label = &labelObject.AddComponent<platform::Text>();
        link = &object.AddComponent<OpenURLButtonComponent>();
        link->_url = "https://example.org/";
        link->_message = label->handleAs<platform::Text>();
        link->_failedText = "No browser";
        link->_messageSeconds = 1.f;
        object.SetActive(true);
    }
    // This reads the label object's own flag, not whether its parent is on.
    bool shown() const { return label->object().activeSelf(); }
    platform::Button* button = nullptr;
    platform::Text* label = nullptr;
    OpenURLButtonComponent* link = nullptr;
};

} // namespace

// A page that cannot be opened is told on screen, whether the opener cannot
// start or ends with a failure, and the message goes after its time.
TEST(OpenUrlButtonTest, APageThatCannotBeOpenedShowsAShortMessage) {
    TempDirectory dir;
    const auto failing = dir.path() / "failing-opener";
    WriteFile(failing, "#!/bin/sh\nexit 3\n");
    ::chmod(failing.c_str(), 0755);
    // The null entry stands for the failing script, whose path is known only at run time.
    const struct {
        const char* program;
        bool startsFine;
    } cases[] = {{"gatherton-no-such-opener", false}, {nullptr, true}};
    for (const auto& c : cases) {
        const std::string program = c.program ? c.program : failing.string();
        SCOPED_TRACE(program);
        platform::Engine engine;
        platform::LogCapture capture(engine.log());
        auto& opener = engine.AddService<UrlOpener>(
            engine.log(), UrlOpenerSettings{UrlOpenMode::Launch, program});
        LinkWithMessage page(engine);
        engine.RunFrame(0.25f);
        EXPECT_FALSE(page.shown()) << "hidden until needed";
        ASSERT_TRUE(page.button->Click().clicked());
        // A failed start raises OpenFailed inside Open, so the message is up as soon as the click
        // returns. The script that exits with 3 starts normally, and its failure is known only
        // once a frame collects it.
        EXPECT_EQ(page.shown(), !c.startsFine);
        for (int i = 0; i < 1000 && opener.running() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Frames of zero length collect the opener without using up the message's one second,
            // however long the wait takes.
            engine.RunFrame(0.f);
        }
        EXPECT_TRUE(page.shown());
        EXPECT_EQ(page.label->text, "No browser");
        // Each case logs one error: a failed start adds no child, so Reap has nothing further to
        // report, and a child that started is reported by Reap alone.
        EXPECT_EQ(capture.CountErrors(), 1u);
        // Five frames of 0.25 make 1.25 seconds, past the message's 1 second.
        for (int i = 0; i < 5; ++i)
            engine.RunFrame(0.25f);
        EXPECT_FALSE(page.shown()) << "gone after its second";
    }
}

// A run that opens no browser says so on screen too; an opener that succeeds shows nothing.
TEST(OpenUrlButtonTest, ALogOnlyRunShowsTheMessageAndASuccessfulOpenerNone) {
    {
        platform::Engine engine;
        platform::LogCapture capture(engine.log());
        // A log-only opener returns Logged without raising OpenFailed, so the message cannot
        // depend on that event.
        engine.AddService<UrlOpener>(engine.log(), UrlOpenerSettings{UrlOpenMode::LogOnly});
        LinkWithMessage page(engine);
        ASSERT_TRUE(page.button->Click().clicked());
        EXPECT_TRUE(page.shown());
    }
    StandInOpener standIn;
    platform::Engine engine;
    platform::LogCapture capture(engine.log());
    auto& opener =
        engine.AddService<UrlOpener>(engine.log(), UrlOpenerSettings{UrlOpenMode::Launch});
    LinkWithMessage page(engine);
    ASSERT_TRUE(page.button->Click().clicked());
    // No game time passes in these frames, so a message shown by mistake would not have timed out
    // before the check below.
    for (int i = 0; i < 1000 && opener.running() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.RunFrame(0.f);
    }
    EXPECT_TRUE(standIn.ran());
    EXPECT_FALSE(page.shown());
    EXPECT_EQ(capture.CountErrors(), 0u);
}
