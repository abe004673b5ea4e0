/*
 * Checks the state an Image keeps for itself and the way a Graphic wakes components that sleep
 * until it can be seen. The first two tests read values back after the setters have run. The last
 * one walks a single image through a chain of changes to its alpha, its enabled flag and its
 * parent's active flag, putting the sleeper back to sleep before each change.
 */
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

TEST(Image, FillAmountIsClampedToZeroToOne) {
    Engine engine;
    auto& image = engine.scene().CreateObject("Ring").AddComponent<Image>();
    EXPECT_EQ(image.fillAmount(), 1.f);
    // Pairs of input and expected result: values outside the range are moved to its nearer end, so
    // -0.5 gives 0 and 1.5 gives 1.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-0.5f, 0.f}, {1.5f, 1.f}, {0.f, 0.f}};
    for (auto [in, out] : cases) {
        image.SetFillAmount(in);
        EXPECT_EQ(image.fillAmount(), out) << in;
    }
}

TEST(Image, EnabledFlagAndAlphaAreTheComponentsOwn) {
    Engine engine;
    SceneObject& o = engine.scene().CreateObject("Icon");
    auto& image = o.AddComponent<Image>();
    auto& label = o.AddComponent<Text>();
    image.picture = "icon_wood";
    // Both components sit on one object, so disabling the image must leave the label live, and
    // fading the image must change just its own fourth colour channel.
    image.SetEnabled(false);
    image.SetAlpha(0.25f);
    label.SetText("125");
    EXPECT_FALSE(image.isLive());
    EXPECT_TRUE(label.isLive());
    EXPECT_EQ(image.color, (Color{1.f, 1.f, 1.f, 0.25f}));
    EXPECT_EQ(label.text, "125");
}

TEST(Graphic, WakesItsSleepersWhenItMayHaveComeIntoView) {
    // Each step starts with the sleeper asleep and says whether it woke.
    Engine engine;
    SceneObject& holder = engine.scene().CreateObject("Holder");
    SceneObject& icon = engine.scene().CreateObject("Icon", &holder.transform());
    auto& image = icon.AddComponent<Image>();
    struct Sleeper : Component {
        void Update() override {}
    };
    auto& sleeper = engine.scene().CreateObject("Bar").AddComponent<Sleeper>();
    image.WakeWhenShown(sleeper);
    image.WakeWhenShown(sleeper); // once is enough
    // The steps build on each other, so their order matters. For example, "enabled" wakes the
    // sleeper because the step before it raised alpha to 1 while the image was disabled.
    const struct {
        const char* name;
        std::function<void()> change;
        bool wakes;
    } steps[] = {
        {"faded out", [&] { image.SetAlpha(0.f); }, false},
        {"coloured, still transparent",
         [&] {
             image.SetColor({1.f, 0.f, 0.f, 0.f});
         },
         false},
        {"faded in", [&] { image.SetAlpha(0.5f); }, true},
        {"disabled", [&] { image.SetEnabled(false); }, false},
        {"faded in while disabled", [&] { image.SetAlpha(1.f); }, false},
        {"enabled", [&] { image.SetEnabled(true); }, true},
        {"its parent deactivated", [&] { holder.SetActive(false); }, false},
        {"coloured while inactive",
         [&] {
             image.SetColor({0.f, 1.f, 0.f, 1.f});
         },
         false},
        {"its parent activated", [&] { holder.SetActive(true); }, true},
        {"coloured",
         [&] {
             // The image was already visible here, so a colour change with alpha above zero wakes
             // the sleeper even without a fade-in.
             image.SetColor({0.f, 0.f, 1.f, 0.2f});
         },
         true},
        {"faded out and enabled again",
         [&] {
             image.SetAlpha(0.f);
             image.SetEnabled(false);
             // Enabling is not enough when alpha is 0, as the image still cannot be seen.
             image.SetEnabled(true);
         },
         false},
    };
    for (const auto& s : steps) {
        sleeper.SetSleeping(true);
        s.change();
        EXPECT_EQ(!sleeper.isSleeping(), s.wakes) << s.name;
    }
    // A destroyed sleeper is forgotten.
    engine.scene().DestroyImmediate(sleeper.object());
    // The last step left alpha at 0, so this is a fade-in that would wake the sleeper if the image
    // still held on to it.
    image.SetAlpha(1.f);
    EXPECT_EQ(image.alpha(), 1.f);
}
