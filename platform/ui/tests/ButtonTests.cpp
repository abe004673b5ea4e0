/*
 * Checks how click listeners are run, replaced and removed, through direct clicks, clicks by path
 * and a ButtonListener. The tests build a fresh small scene, let listeners append to a shared
 * journal or bump a counter, and compare the result with the expected calls. Because the journal
 * is never cleared within a test, each later expectation includes the entries of earlier clicks.
 */
#include "platform/core/Engine.h"
#include "platform/ui/ButtonClick.h"
#include "platform/ui/ButtonListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {
// Builds the path Canvas/Panel/Buy with the button on the last object. Member order matters: the
// engine must exist before the references into its scene, and each parent before its child.
struct ButtonFixture {
    Engine engine;
    SceneObject& canvas = engine.scene().CreateObject("Canvas");
    SceneObject& panel = engine.scene().CreateObject("Panel", &canvas.transform());
    SceneObject& buyObject = engine.scene().CreateObject("Buy", &panel.transform());
    Button& buy = buyObject.AddComponent<Button>();
    std::vector<std::string> calls;
};
} // namespace

TEST(Button, ListenersRunInOrderAndCanBeRemovedOneByOneOrAll) {
    ButtonFixture f;
    f.buy.AddListener([&] { f.calls.push_back("a"); });
    const SubscriptionId b = f.buy.AddListener([&] { f.calls.push_back("b"); });
    f.buy.AddListener([&] { f.calls.push_back("c"); });
    EXPECT_TRUE(f.buy.Click().clicked());
    EXPECT_TRUE(f.buy.RemoveListener(b));
    // The id is spent after the first removal, so a second attempt reports false and leaves the
    // other listeners alone.
    EXPECT_FALSE(f.buy.RemoveListener(b));
    f.buy.Click();
    // The first click adds a, b, c and the second a, c: five entries, which the click without
    // listeners below must leave at five.
    EXPECT_THAT(f.calls, ElementsAre("a", "b", "c", "a", "c"));
    f.buy.RemoveAllListeners();
    EXPECT_EQ(f.buy.listenerCount(), 0u);
    EXPECT_TRUE(f.buy.Click().clicked()); // a click with no listeners is still a click
    EXPECT_EQ(f.calls.size(), 5u);
}

// A panel re-targets its button from a listener: every listener removed, a new one added.
TEST(Button, AListenerThatReplacesAllListenersTakesEffectAtTheNextClick) {
    ButtonFixture f;
    f.buy.AddListener([&] {
        f.calls.push_back("first");
        f.buy.RemoveAllListeners();
        f.buy.AddListener([&] { f.calls.push_back("second"); });
    });
    // Added second, so it is still waiting its turn when the first listener removes everything
    // during the same click.
    f.buy.AddListener([&] { f.calls.push_back("removed before it ran"); });
    f.buy.Click();
    f.buy.Click();
    EXPECT_THAT(f.calls, ElementsAre("first", "second"));
}

TEST(ButtonClick, ByPathReportsWhyAClickDidNotHappen) {
    struct Case {
        const char* what;
        const char* path;
        // Takes the fixture as a parameter because the table is built before any fixture exists.
        std::function<void(ButtonFixture&)> setup;
        ClickOutcome outcome;
        const char* message;
    };
    const Case cases[] = {
        {"a live interactable button", "Canvas/Panel/Buy", [](ButtonFixture&) {},
         ClickOutcome::Clicked, ""},
        {"no such object", "Canvas/Panel/Sell", [](ButtonFixture&) {}, ClickOutcome::NoSuchObject,
         "no object at 'Canvas/Panel/Sell'"},
        {"an object without a button", "Canvas/Panel", [](ButtonFixture&) {},
         ClickOutcome::NoButton, "'Canvas/Panel' has no Button"},
        {"the panel switched off", "Canvas/Panel/Buy",
         [](ButtonFixture& f) { f.panel.SetActive(false); }, ClickOutcome::NotActive,
         "'Canvas/Panel/Buy' is not active"},
        {"the button disabled", "Canvas/Panel/Buy",
         [](ButtonFixture& f) { f.buy.SetEnabled(false); }, ClickOutcome::NotActive,
         "is not active"},
        {"not interactable", "Canvas/Panel/Buy",
         [](ButtonFixture& f) { f.buy.interactable = false; }, ClickOutcome::NotInteractable,
         "'Canvas/Panel/Buy' is not interactable"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so a panel or button switched off by one cannot affect the
        // next.
        ButtonFixture f;
        int clicks = 0;
        // Counts real listener runs, so the reported outcome is checked against what happened: 1
        // when clicked, otherwise 0.
        f.buy.AddListener([&] { ++clicks; });
        c.setup(f);
        const ClickResult r = ClickButton(f.engine.scene(), c.path);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r.outcome, c.outcome);
        // A substring match lets a row give just the part of the message it cares about, such as
        // the reason without the path.
        EXPECT_THAT(r.message, HasSubstr(c.message));
        EXPECT_EQ(clicks, r.clicked() ? 1 : 0);
    }
}

// A listener kept while a panel is live: it comes off the button it went on, even
// after the designer field names another button, and a button gone meanwhile is no
// fault.
TEST(ButtonListener, StopRemovesItFromTheButtonItWentOnAndListenReplacesTheEarlierOne) {
    ButtonFixture f;
    Button& other =
        f.engine.scene().CreateObject("Other", &f.panel.transform()).AddComponent<Button>();
    Handle<Button> field = f.buy.handleAs<Button>();
    ButtonListener listener;
    listener.Listen(field, [&] { f.calls.push_back("buy"); });
    EXPECT_TRUE(listener.listening());
    // Changes only this local handle; the listener holds its own copy, still naming the first
    // button.
    field = other.handleAs<Button>(); // the field re-pointed while listening
    f.buy.Click();
    listener.Stop();
    f.buy.Click();
    EXPECT_FALSE(listener.listening());
    EXPECT_THAT(f.calls, ElementsAre("buy"));
    EXPECT_EQ(f.buy.listenerCount(), 0u);

    listener.Listen(field, [&] { f.calls.push_back("other 1"); });
    listener.Listen(field, [&] { f.calls.push_back("other 2"); }); // replaces the first
    other.Click();
    EXPECT_EQ(other.listenerCount(), 1u);
    EXPECT_THAT(f.calls, ElementsAre("buy", "other 2"));

    // Destroyed while the listener is still on it, so the stored handle must read empty from here
    // on.
    f.engine.scene().DestroyImmediate(other.object());
    EXPECT_FALSE(listener.listening());
    listener.Stop(); // the button is gone: nothing to remove
    listener.Listen(Handle<Button>(), [&] { f.calls.push_back("never"); });
    EXPECT_FALSE(listener.listening());
}
