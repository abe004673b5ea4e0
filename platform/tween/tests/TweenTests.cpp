/*
 * Pins down how the tween service starts, advances, completes, stops and recycles tweens. A test
 * builds its own engine through the fixture, makes tweens, runs frames where time matters, then
 * checks target values, completion counts and handles. The frame length is 0.25 s throughout,
 * which floats hold exactly, so four frames sum to exactly 1 s and the frame on which a tween ends
 * is predictable. Many callbacks capture the test's locals by reference, so those locals have to
 * outlive the frames that run the callbacks.
 */
#include "TweenFixture.h"

#include "platform/ui/Image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;
using ::testing::ElementsAre;

TEST(Tween, StartsFromWhatItFindsAfterItsDelayAndFirstAdvancesTheFrameAfterItWasMade) {
    TweenFixture f;
    SceneObject& o = f.Object();
    Tween t = f.tweens.Move(o.transform(), Vec3(10.f, 0.f, 0.f), 1.f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f);
    f.Frames(1, 0.25f);
    EXPECT_EQ(o.transform().position(), Vec3(0.f));
    o.transform().SetPosition(Vec3(2.f, 0.f, 0.f)); // moved before the tween starts
    f.Frames(1, 0.25f); // the delay runs out exactly: it starts from x = 2
    EXPECT_EQ(o.transform().position(), Vec3(2.f, 0.f, 0.f));
    // These two frames are 0.5 s of the 1 s duration, counted from the end of the delay: 2 + (10 -
    // 2) * 0.5 = 6. Had the start been read when the tween was made, x would be 5.
    f.Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(o.transform().position().x, 6.f); // half way from 2 to 10
    EXPECT_TRUE(t.IsActive());
    f.Frames(2, 0.25f);
    EXPECT_EQ(o.transform().position(), Vec3(10.f, 0.f, 0.f));
    EXPECT_FALSE(t.IsActive());
}

TEST(Tween, MadeInsideAFrameItWaitsForTheNextOne) {
    TweenFixture f;
    struct Starter : Component {
        TweenService* tweens = nullptr;
        // Outside the tween's 0-1 range, so an untouched value differs from one set to the start
        // value 0.
        float value = -1.f;
        void Update() override {
            if (engine().time().frameCount == 2)
                tweens->Float(0.f, 1.f, 0.5f, [this](float v) { value = v; }).SetEase(Ease::Linear);
        }
    };
    auto& s = f.Object().AddComponent<Starter>();
    s.tweens = &f.tweens;
    f.Frames(2, 0.25f);
    EXPECT_EQ(s.value, -1.f); // made in frame 2, not advanced in it
    f.Frames(1, 0.25f);
    // One frame of 0.25 s is half of the 0.5 s duration.
    EXPECT_FLOAT_EQ(s.value, 0.5f);
}

TEST(Tween, OnItsLastFrameItSetsTheEndValueThenUpdatesThenCompletes) {
    TweenFixture f;
    float value = 0.f;
    f.tweens.Float(0.f, 3.f, 0.5f, [&](float v) { value = v; })
        .OnUpdate([&] { f.journal.push_back("update " + std::to_string(value)); })
        .OnComplete([&] { f.journal.push_back("complete " + std::to_string(value)); });
    f.Frames(3, 0.25f);
    // Half the time gives 2.25 of 3, an eased fraction of 0.75, so the ease used when none is set
    // is not linear. The third frame adds no entry because the tween ended on the second.
    EXPECT_THAT(f.journal, ElementsAre("update 2.250000", "update 3.000000", "complete 3.000000"));
}

// The parabolic flight: the tween's completion first calls the caller's callback,
// then sets the position once more with the final parameter, on the target's
// position at that moment.
TEST(Tween, FlightCompletionRunsTheCallersCallbackBeforeTheFinalPositionIsSet) {
    TweenFixture f;
    SceneObject& piece = f.Object("Piece");
    SceneObject& player = f.Object("Player");
    player.transform().SetPosition(Vec3(4.f, 0.f, 0.f));
    const Vec3 start = piece.transform().position();
    auto parabola = [](Vec3 s, Vec3 e, float height, float t) {
        Vec3 p = s + (e - s) * math::Clamp01(t);
        // The arc adds nothing at t = 0 and t = 1 and peaks at `height` for t = 0.5 (4 * 3 * 0.5 *
        // 0.5 = 3), so the flight ends exactly on the end point.
        p.y += 4.f * height * t * (1.f - t);
        return p;
    };
    // Shared, because the setter writes the parameter while the update and completion callbacks
    // read it from their own copies of `place`.
    auto t = std::make_shared<float>(0.f);
    // Reads the player's position on each call, so the piece follows a target that moves during
    // the flight.
    auto place = [&, t] {
        piece.transform().SetPosition(parabola(start, player.transform().position(), 3.f, *t));
    };
    std::vector<Vec3> seenByCallback;
    auto onComplete = [&] {
        seenByCallback.push_back(piece.transform().position());
        player.transform().SetPosition(Vec3(6.f, 0.f, 1.f)); // the receiver moves in it
    };
    f.tweens.Float(0.f, 1.f, 0.5f, [t](float v) { *t = v; }).OnUpdate(place).OnComplete([=] {
        onComplete();
        place();
    });
    f.Frames(1, 0.25f);
    EXPECT_GT(piece.transform().position().y, 0.f); // mid-flight, above the line
    // On this last frame the update puts the piece at (4, 0, 0). The caller's callback records
    // that and moves the player to (6, 0, 1), and the closing place() follows it there with t = 1.
    f.Frames(1, 0.25f);
    ASSERT_EQ(seenByCallback.size(), 1u);
    EXPECT_EQ(seenByCallback[0], Vec3(4.f, 0.f, 0.f));            // the last update's place
    EXPECT_EQ(piece.transform().position(), Vec3(6.f, 0.f, 1.f)); // set after the callback
}

TEST(Tween, StoppingAnObjectsTweensDoesNotCompleteThem) {
    TweenFixture f;
    SceneObject& piece = f.Object("Piece");
    SceneObject& other = f.Object("Other");
    auto& image = piece.AddComponent<Image>();
    int completions = 0;
    auto count = [&] { ++completions; };
    f.tweens.LocalRotateBy(piece.transform(), Vec3(0.f, 90.f, 0.f), 1.f).OnComplete(count);
    f.tweens.Fade(image, 0.f, 1.f).OnComplete(count);
    float bound = 0.f;
    // A float tween is given a setter but no target, so BindTo is what lets stopping the object's
    // tweens find it.
    f.tweens.Float(0.f, 1.f, 1.f, [&](float v) { bound = v; }).BindTo(piece).OnComplete(count);
    Tween unrelated = f.tweens.Move(other.transform(), Vec3(1.f), 1.f).OnComplete(count);
    f.Frames(1, 0.25f);
    // Taken after a frame of progress, so the checks below show that stopping neither rewinds the
    // values nor jumps them to their end.
    const Quat rotationWhenStopped = piece.transform().localRotation();
    const float alphaWhenStopped = image.alpha();
    const float boundWhenStopped = bound;

    // The three are the rotation on the transform, the fade on the image component and the bound
    // float.
    EXPECT_EQ(f.tweens.StopTweens(piece), 3);
    // Eight more frames are 2 s, past the 1 s durations, so a tween that survived the stop would
    // have completed by now.
    f.Frames(8, 0.25f);

    EXPECT_EQ(completions, 1); // only the unrelated move completed
    EXPECT_FALSE(unrelated.IsActive());
    EXPECT_EQ(piece.transform().localRotation(), rotationWhenStopped);
    EXPECT_EQ(image.alpha(), alphaWhenStopped);
    EXPECT_EQ(bound, boundWhenStopped);
    EXPECT_EQ(f.tweens.activeCount(), 0u);
}

TEST(Tween, StoppingByTargetLeavesTheObjectsOtherTweens) {
    TweenFixture f;
    SceneObject& ring = f.Object("Ring");
    auto& image = ring.AddComponent<Image>();
    Tween fill = f.tweens.Fill(image, 1.f, 1.f);
    Tween fade = f.tweens.Fade(image, 1.f, 1.f);
    Tween scale = f.tweens.LocalScale(ring.transform(), Vec3(2.f), 1.f);
    // Matches by the component being tweened, not by its object: the fill and the fade go, while
    // the scale on the same object's transform stays. The handles report this at once, with no
    // frame run in between.
    EXPECT_EQ(f.tweens.StopTweensOf(image), 2);
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(scale.IsActive());
    EXPECT_EQ(f.tweens.StopTweensOf(ring.transform()), 1);
    EXPECT_FALSE(scale.IsActive());
}

TEST(Tween, ATweenOnADestroyedObjectStopsSilently) {
    // `start` makes a tween that counts its completion in the int, and `destroy` then removes what
    // that tween works on.
    struct Case {
        const char* what;
        std::function<void(TweenFixture&, SceneObject&, int&)> start;
        std::function<void(TweenFixture&, SceneObject&)> destroy;
    };
    const Case cases[] = {
        {"a move, object destroyed at the end of the frame",
         [](TweenFixture& f, SceneObject& o, int& c) {
             f.tweens.Move(o.transform(), Vec3(5.f), 1.f).OnComplete([&c] { ++c; });
         },
         [](TweenFixture& f, SceneObject& o) { f.engine.scene().Destroy(o); }},
        {"a shake, object destroyed at once",
         [](TweenFixture& f, SceneObject& o, int& c) {
             f.tweens.ShakeScale(o.transform(), 1.f, 0.2f, 10, 90.f, true).OnComplete([&c] {
                 ++c;
             });
         },
         [](TweenFixture& f, SceneObject& o) { f.engine.scene().DestroyImmediate(o); }},
        {"a fade, only the image destroyed",
         [](TweenFixture& f, SceneObject& o, int& c) {
             f.tweens.Fade(o.AddComponent<Image>(), 0.f, 1.f).OnComplete([&c] { ++c; });
         },
         [](TweenFixture& f, SceneObject& o) {
             // The object itself lives on, so losing the tweened component has to be enough to end
             // the tween.
             f.engine.scene().DestroyImmediate(*o.GetComponent<Image>());
         }},
        {"a float bound to the object, whose setter would reach into it",
         [](TweenFixture& f, SceneObject& o, int& c) {
             auto& image = o.AddComponent<Image>();
             // The setter holds a bare reference to the image. BindTo ties the tween to the
             // object's life, so the setter is not called once the object is gone.
             f.tweens.Float(0.f, 1.f, 1.f, [&image](float v) { image.SetFillAmount(v); })
                 .BindTo(o)
                 .OnComplete([&c] { ++c; });
         },
         [](TweenFixture& f, SceneObject& o) { f.engine.scene().DestroyImmediate(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TweenFixture f;
        SceneObject& o = f.Object();
        int completions = 0;
        c.start(f, o, completions);
        f.Frames(1, 0.25f);
        c.destroy(f, o);
        // With the frame before the destruction this makes 1.75 s, past the 1 s duration, so a
        // missed stop would also show up as a completion.
        f.Frames(6, 0.25f); // the sanitizer build catches any touch of the dead target
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(f.tweens.activeCount(), 0u);
    }
}

TEST(Tween, LoopsRestartOrBuildOnTheLastPlay) {
    TweenFixture f;
    SceneObject& restart = f.Object("Restart");
    SceneObject& spin = f.Object("Spin");
    int completions = 0;
    f.tweens.LocalMove(restart.transform(), Vec3(4.f, 0.f, 0.f), 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnComplete([&] { ++completions; });
    // Turns of 90 degrees, each play from where the last one ended.
    f.tweens.LocalRotateBy(spin.transform(), Vec3(0.f, 90.f, 0.f), 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    // 0.75 s is one full play of 0.5 s and half of the second. The restarting move is back at 4 *
    // 0.5 = 2, while the incremental turn has added up to 90 + 45 = 135 degrees.
    f.Frames(3, 0.25f);                                             // 1.5 plays
    EXPECT_NEAR(restart.transform().localPosition().x, 2.f, 1e-5f); // back at the start, half way
    EXPECT_NEAR(spin.transform().localEulerAngles().y, 135.f, 1e-3f);
    EXPECT_EQ(completions, 0);
    // Reaches 2.25 s, past the 1.5 s that three plays take. The completion runs once for the whole
    // tween, not once per play, and the turn ends at 3 * 90 = 270 degrees.
    f.Frames(3, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(restart.transform().localPosition(), Vec3(4.f, 0.f, 0.f));
    EXPECT_NEAR(spin.transform().localEulerAngles().y, 270.f, 1e-3f);
}

TEST(Tween, UnscaledTweensIgnoreTheTimeScale) {
    TweenFixture f;
    float scaled = 0.f, unscaled = 0.f;
    f.tweens.Float(0.f, 1.f, 1.f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    f.tweens.Float(0.f, 1.f, 1.f, [&](float v) { unscaled = v; })
        .SetEase(Ease::Linear)
        .SetUnscaled();
    // Set after both tweens were made, so the scale has to be taken into account as frames run,
    // not when a tween is created.
    f.engine.mutableTime().timeScale = 0.f;
    f.Frames(2, 0.25f);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST(Tween, RelativeEndValuesAreOffsetsFromTheStart) {
    TweenFixture f;
    SceneObject& o = f.Object();
    o.transform().SetLocalScale(Vec3(2.f));
    auto& image = o.AddComponent<Image>();
    image.SetFillAmount(0.25f);
    f.tweens.LocalScale(o.transform(), Vec3(1.f, 0.f, -1.f), 0.5f).SetRelative();
    f.tweens.Fill(image, 0.5f, 0.5f).SetRelative();
    f.Frames(2, 0.25f);
    // Start plus offset for each axis: 2 + 1, 2 + 0 and 2 - 1. The fill likewise goes from 0.25 to
    // 0.25 + 0.5.
    EXPECT_EQ(o.transform().localScale(), Vec3(3.f, 2.f, 1.f));
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.75f);
}

// A progress ring: its fill tween's completion stops the ring's tweens (the
// completing one among them) and starts the next fill.
TEST(Tween, ACompletionMayStopItselfAndStartTheNextCycle) {
    TweenFixture f;
    SceneObject& ring = f.Object("Ring");
    auto& image = ring.AddComponent<Image>();
    int cycles = 0;
    // A std::function captured by reference, so that the completion can call the very function
    // that created it.
    std::function<void()> cycle = [&] {
        // Empties the ring first: a tween starts from the value it finds, and a full ring would
        // have nothing left to fill.
        image.SetFillAmount(0.f);
        f.tweens.StopTweensOf(image);
        f.tweens.Fade(image, 1.f, 0.4f);
        f.tweens.Fill(image, 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] {
            ++cycles;
            cycle();
        });
    };
    cycle();
    // Completions fall on frames 4, 8 and 12. Frame 13 brings the fourth cycle to 0.25 s, short of
    // the fade's 0.4 s, so both of its tweens are still active.
    f.Frames(13, 0.25f); // a cycle takes 1 s (4 frames) and starts the frame after the last ended
    EXPECT_EQ(cycles, 3);
    EXPECT_EQ(f.tweens.activeCount(), 2u); // the fourth cycle's fill and fade
}

TEST(Tween, HandlesExpireAndRecordsAreReused) {
    TweenFixture f;
    const std::size_t capacity = f.tweens.capacity();
    Tween first = f.tweens.DelayedCall(0.1f, [] {});
    f.Frames(1, 0.25f);
    EXPECT_FALSE(first.IsActive());
    first.Stop(); // stopping through an expired handle does nothing
    // Each round fills every record and lets a single frame finish them all, since 0.1 s is
    // shorter than the frame. An unchanged capacity after three rounds shows that finished records
    // are used again instead of new ones being added.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < capacity; ++i)
            f.tweens.DelayedCall(0.1f, nullptr);
        f.Frames(1, 0.25f);
        EXPECT_EQ(f.tweens.activeCount(), 0u);
    }
    EXPECT_EQ(f.tweens.capacity(), capacity);
    Tween reused = f.tweens.DelayedCall(1.f, nullptr);
    EXPECT_TRUE(reused.IsActive());
    EXPECT_FALSE(first.IsActive()); // same record maybe, but not the same tween
}

TEST(Tween, DelayedCallRunsOnceAfterItsTimeAndUnloadingTheSceneStopsEverything) {
    TweenFixture f;
    int calls = 0;
    f.tweens.DelayedCall(0.5f, [&] { ++calls; });
    f.Frames(1, 0.25f);
    EXPECT_EQ(calls, 0);
    // Runs on to 1 s, twice the delay, to show that the call does not repeat.
    f.Frames(3, 0.25f);
    EXPECT_EQ(calls, 1);
    f.tweens.DelayedCall(0.5f, [&] { ++calls; });
    // This delayed call is tied to no object, yet replacing the scene drops it too.
    f.engine.NewScene("next");
    f.Frames(4, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.tweens.activeCount(), 0u);
}
