#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Image, FillAmountIsClampedToZeroToOne) {
    Engine engine;
    auto& image = engine.scene().CreateObject("Ring").AddComponent<Image>();
    EXPECT_EQ(image.fillAmount(), 1.f);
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
    image.SetEnabled(false);
    image.SetAlpha(0.25f);
    label.SetText("125");
    EXPECT_FALSE(image.isLive());
    EXPECT_TRUE(label.isLive());
    EXPECT_EQ(image.color, (Color{1.f, 1.f, 1.f, 0.25f}));
    EXPECT_EQ(label.text, "125");
}
