/*
 * Plays tweens on scene objects and interface components in fixed frame steps, and compares the
 * values on the way and at the end with ones worked out by hand. Each test, and each shake case,
 * builds its own engine, so no tween or random state carries over. Many end values are compared
 * exactly; a tolerance is used where a parent's transform or rotation arithmetic can round the
 * result.
 */
#include "TweenFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace platform::test;

TEST(ShakeScale, EndsExactlyAtItsStartValueAfterShaking) {
    struct Case {
        float duration, strength;
        int vibrato;
        float randomness;
        bool fadeOut;
    };
    // The number of moves is duration times vibrato, but at least two. 0.7 s at 10 gives 7, while
    // 0.05 s at 10 gives 0.5 and a vibrato of 0 gives none, so the last two rows rest on that
    // minimum.
    const Case cases[] = {
        {0.3f, 0.2f, 10, 90.f, true},   {0.7f, 0.3f, 10, 90.f, true}, {0.3f, 0.5f, 10, 0.f, false},
        {0.05f, 0.2f, 10, 180.f, true}, {1.f, 0.2f, 0, 90.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s, strength " << c.strength);
        TweenFixture f;
        SceneObject& o = f.Object();
        // The axes differ and none is 1, so a shake that ended on a uniform or default scale would
        // fail.
        const Vec3 start(0.7f, 1.3f, 0.9f);
        o.transform().SetLocalScale(start);
        bool completed = false;
        f.tweens
            .ShakeScale(o.transform(), c.duration, c.strength, c.vibrato, c.randomness, c.fadeOut)
            .OnComplete([&] { completed = true; });
        float largest = 0.f;
        // 200 frames are about 3.3 s, well past the longest case of 1 s; the limit only matters if
        // the shake never completes.
        for (int i = 0; i < 200 && !completed; ++i) {
            f.engine.RunFrame(1.f / 60.f);
            largest = std::max(largest, glm::length(o.transform().localScale() - start));
        }
        EXPECT_TRUE(completed);
        EXPECT_EQ(o.transform().localScale(), start); // exactly, not nearly
        // Without this check a tween that never moved the scale would pass. The upper bound is on
        // the length of the whole offset, so it holds for each axis too.
        EXPECT_GT(largest, 0.f);
        EXPECT_LE(largest, c.strength + 1e-4f);
    }
}

TEST(ShakeScale, TheSameSeedShakesTheSameWayAndNoRandomnessShakesAlongOneLine) {
    // Builds a new engine on each call, so the random directions start afresh from `seed` and two
    // calls can be compared offset by offset.
    auto run = [](std::uint32_t seed, float randomness) {
        Engine engine({.seed = seed});
        auto& tweens = engine.AddService<TweenService>(engine);
        SceneObject& o = engine.scene().CreateObject("Tree");
        tweens.ShakeScale(o.transform(), 0.5f, 0.2f, 10, randomness, false);
        std::vector<Vec3> offsets;
        for (int i = 0; i < 30; ++i) {
            engine.RunFrame(1.f / 60.f);
            offsets.push_back(o.transform().localScale() - Vec3(1.f));
        }
        return offsets;
    };
    EXPECT_EQ(run(7, 90.f), run(7, 90.f));
    EXPECT_NE(run(7, 90.f), run(8, 90.f));
    const std::vector<Vec3> line = run(3, 0.f);
    // The second frame, 1/30 s in, lies within the first move of 0.1 s, so the offset is not zero
    // and can be normalized.
    const Vec3 axis = glm::normalize(line[1]);
    // The cross product with a unit axis measures how far an offset lies off the line; offsets on
    // either side of the start, and a zero offset, all give 0.
    for (const Vec3& o : line)
        EXPECT_NEAR(glm::length(glm::cross(o, axis)), 0.f, 1e-4f);
}

TEST(Jump, HopsAboveTheLineAndLandsOnTheEnd) {
    TweenFixture f;
    SceneObject& one = f.Object("One");
    SceneObject& two = f.Object("Two");
    const Vec3 end(4.f, 1.f, -2.f);
    // With linear easing the share of time passed is the share of the way covered, so after 0.25 s
    // the line itself has risen 0.25 towards the end's y of 1.
    f.tweens.Jump(one.transform(), end, 1.f, 1, 1.f).SetEase(Ease::Linear);
    f.tweens.Jump(two.transform(), end, 0.5f, 2, 1.f).SetEase(Ease::Linear);
    f.Frames(1, 0.25f);
    // Two hops: the first at its top a quarter of the way along.
    EXPECT_NEAR(two.transform().position().y, 0.25f + 0.5f, 1e-5f);
    f.Frames(1, 0.25f);
    // One hop: at its top half way along; two hops: touching the line between them.
    EXPECT_NEAR(one.transform().position().y, 0.5f + 1.f, 1e-5f);
    EXPECT_NEAR(one.transform().position().x, 2.f, 1e-5f);
    EXPECT_NEAR(two.transform().position().y, 0.5f, 1e-5f);
    f.Frames(2, 0.25f);
    // Compared exactly, so no trace of the hop's height may remain at the landing.
    EXPECT_EQ(one.transform().position(), end);
    EXPECT_EQ(two.transform().position(), end);
}

TEST(TransformTweens, ReachTheirEndValues) {
    TweenFixture f;
    SceneObject& parent = f.Object("Parent");
    // Sets world and local positions apart: world x 1 needs a local x of -9, and an end value
    // written as local would leave the child at world x 11.
    parent.transform().SetPosition(Vec3(10.f, 0.f, 0.f));
    SceneObject& o = f.engine.scene().CreateObject("Child", &parent.transform());
    SceneObject& turner = f.Object("Turner");
    turner.transform().SetPosition(Vec3(1.f, 0.f, 1.f));
    SceneObject& spinner = f.Object("Spinner");
    f.tweens.Move(o.transform(), Vec3(1.f, 2.f, 3.f), 0.5f);
    f.tweens.LocalScale(o.transform(), Vec3(0.f), 0.5f).SetEase(Ease::CubicIn);
    // The point is (4, 0, 5), seen from (1, 0, 1) along (3, 0, 4), which is the direction checked
    // below.
    f.tweens.LookAt(turner.transform(), Vec3(1.f, 0.f, 5.f) + Vec3(3.f, 0.f, 0.f), 0.5f);
    // Two full turns, linear: a quarter turn after an eighth of the time.
    f.tweens.LocalRotateBy(spinner.transform(), Vec3(0.f, 720.f, 0.f), 1.f).SetEase(Ease::Linear);
    f.Frames(1, 0.125f);
    EXPECT_NEAR(spinner.transform().localEulerAngles().y, 90.f, 1e-3f);
    f.Frames(7, 0.125f);
    EXPECT_NEAR(glm::distance(o.transform().position(), Vec3(1.f, 2.f, 3.f)), 0.f, 1e-5f);
    EXPECT_EQ(o.transform().localScale(), Vec3(0.f));
    EXPECT_NEAR(math::Angle(turner.transform().forward(), glm::normalize(Vec3(3.f, 0.f, 4.f))), 0.f,
                1e-2f);
    // 720 degrees lead back to the start rotation, so the full path shows only in the 90 degree
    // check above.
    EXPECT_NEAR(math::Angle(spinner.transform().localRotation(), math::Identity()), 0.f, 1e-2f);

    // Starts from the rotation LookAt left behind, so the turner has a real way to go back to
    // identity.
    f.tweens.Rotate(turner.transform(), math::Identity(), 0.25f);
    f.Frames(2, 0.25f);
    EXPECT_EQ(turner.transform().rotation(), math::Identity());
}

TEST(InterfaceTweens, FadeImagesAndLabelsAndFillImages) {
    TweenFixture f;
    SceneObject& o = f.Object("Bar");
    auto& image = o.AddComponent<Image>();
    auto& label = o.AddComponent<Text>();
    image.SetAlpha(0.f);
    image.SetFillAmount(1.f);
    image.SetEnabled(false); // a hidden image still fades, so it can be shown faded in
    f.tweens.Fade(image, 1.f, 0.5f).SetEase(Ease::Linear);
    f.tweens.Fade(label, 0.f, 0.5f).SetEase(Ease::Linear);
    f.tweens.Fill(image, 0.2f, 0.5f).SetEase(Ease::Linear);
    f.Frames(1, 0.25f);
    // Half way, the image has gone from 0 to 0.5 and the fill from 1 to 1 - 0.4 = 0.6. The label's
    // alpha is not set above; 0.5 relies on it starting at 1.
    EXPECT_FLOAT_EQ(image.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(label.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.6f);
    f.Frames(1, 0.25f);
    EXPECT_EQ(image.alpha(), 1.f);
    EXPECT_EQ(label.alpha(), 0.f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.2f);
    EXPECT_EQ(image.color.r, 1.f); // only the alpha changes
}
