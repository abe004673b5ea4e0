/*
 * Paints small UI scenes into a vertex list and checks where the triangles land, their colours and
 * their order. A fixture holds the engine, one screen canvas, a font and the painter; tests add
 * objects below a canvas, change them and paint again, so a setting made for one step carries into
 * the next until it is reset. Screen positions are pixels counted from the lower left. World
 * canvas tests also need a camera view, and two helpers build a ring on the ground and turn
 * painted pixels back into ground points, so its expected shape can be stated in metres.
 */
#include "platform/render/FontAtlas.h"
#include "platform/render/UiPainter.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/tests/UiFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The corners start inverted, min at 1e9 and max at -1e9, so the first vertex replaces both. A
// list without vertices leaves them inverted.
struct Box {
    Vec2 min{1e9f}, max{-1e9f};
};
// The smallest upright box around the vertices from `from` up to but not including `to`. The
// default `to` is the largest size_t, which the loop cuts down to v.size(), so Bounds(v) covers
// the whole list.
Box Bounds(const std::vector<UiVertex>& v, std::size_t from = 0, std::size_t to = ~std::size_t{}) {
    Box b;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i) {
        b.min = glm::min(b.min, v[i].position);
        b.max = glm::max(b.max, v[i].position);
    }
    return b;
}

class UiPainterTest : public ::testing::Test {
protected:
    // The screen size equals the one Paint hands to the painter, which puts the screen centre at
    // (360, 640). If the font fails to load, the fatal ASSERT makes gtest skip the test body.
    void SetUp() override {
        engine.screen() = {720, 1280};
        canvas = &MakeCanvas("Canvas", 0);
        ASSERT_TRUE(font.LoadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").ok);
    }
    Canvas& MakeCanvas(const char* name, int order) {
        auto& c = engine.scene().CreateObject(name).AddComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    }
    // A fixed-size rectangle whose lower-left corner sits at `min` on the screen.
    template <class G> G& Add(const char* name, Vec2 min, Vec2 size, Canvas* on = nullptr) {
        SceneObject& o =
            engine.scene().CreateObject(name, &(on ? on : canvas)->object().transform());
        test::AddRect(o, Vec2(0.f), Vec2(0.f), Vec2(0.f), size, min);
        return o.AddComponent<G>();
    }
    void Paint(const Button* pressed = nullptr, const RenderView* view = nullptr) {
        // Clearing first means that the counts and bounds a test reads come from its latest paint
        // alone.
        ui.Clear();
        painter.Paint(engine.scene(), font, view, 720, 1280, pressed, ui);
    }

    Engine engine;
    Canvas* canvas = nullptr;
    FontAtlas font;
    UiPainter painter;
    UiDrawList ui;
};

} // namespace

// The bar spans x 100 to 300 and y 200 to 240, and the expected boxes follow from that. A quarter
// of 200 is 50 pixels, painted from 100 to 150 with origin 0 and from 250 to 300 with origin 1.
// Half of 40 is 20, so the vertical cases meet at y 220.
TEST_F(UiPainterTest, FilledImagesShowTheirFillAmountFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float fill;
        Vec2 min, max; // expected painted box
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100.f, 200.f}, {150.f, 240.f}},
        {FillMethod::Horizontal, 1, 0.25f, {250.f, 200.f}, {300.f, 240.f}},
        {FillMethod::Vertical, 0, 0.5f, {100.f, 200.f}, {300.f, 220.f}},
        {FillMethod::Vertical, 1, 0.5f, {100.f, 220.f}, {300.f, 240.f}},
    };
    auto& image = Add<Image>("Bar", {100.f, 200.f}, {200.f, 40.f});
    image.type = ImageType::Filled;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.fill);
        Paint();
        // Six vertices are two triangles: a partial fill along one axis is still a single
        // rectangle.
        ASSERT_EQ(ui.vertices().size(), 6u);
        const Box b = Bounds(ui.vertices());
        EXPECT_NEAR(b.min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.min.y, 1e-3f);
        EXPECT_NEAR(b.max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.max.y, 1e-3f);
    }
    image.SetFillAmount(0.f);
    Paint();
    EXPECT_TRUE(ui.vertices().empty()) << "an empty fill paints nothing";
    // The fill amount is still 0 from the step above, so reaching x 300 shows that the image type
    // decides whether the fill counts.
    image.type = ImageType::Simple;
    Paint();
    EXPECT_EQ(Bounds(ui.vertices()).max.x, 300.f) << "a simple image ignores its fill amount";
}

// The ring's centre is (150, 150) and its outer radius 50. The hole's radius is taken from the
// painter's own look, so the test follows a change of thickness: 0.18, for example, gives 50 *
// 0.82 = 41.
TEST_F(UiPainterTest, ARadialRingFillsClockwiseFromTheTop) {
    auto& ring = Add<Image>("Ring", {100.f, 100.f}, {100.f, 100.f});
    ring.picture = "ring";
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.SetFillAmount(0.5f);
    Paint();
    ASSERT_FALSE(ui.vertices().empty());
    // The cut edges of a half ring lie on x = 150 itself, so the comparison needs a little slack
    // for rounding.
    for (const UiVertex& v : ui.vertices()) {
        EXPECT_GE(v.position.x, 150.f - 1e-3f)
            << "half a turn clockwise from the top is the right half";
        const float r = glm::length(v.position - Vec2(150.f));
        EXPECT_GE(r, 50.f * (1.f - painter.look.ringThickness) - 1e-3f);
        EXPECT_LE(r, 50.f + 1e-3f);
    }
    // Start and amount stay the same and only the direction turns, so the painted half moves to
    // the left of x = 150.
    ring.fillClockwise = false;
    Paint();
    EXPECT_LE(Bounds(ui.vertices()).max.x, 150.f + 1e-3f);
}

// The button sits on the image's own object. Which button is pressed is an argument of the paint,
// not something set on the button, and the tints are expected to multiply the image's colour
// component by component.
TEST_F(UiPainterTest, ButtonsLookPressedAndNotInteractableAndHiddenThingsAreNotPainted) {
    auto& image = Add<Image>("Buy", {10.f, 10.f}, {100.f, 50.f});
    image.color = {1.f, 0.5f, 0.f, 1.f};
    auto& button = image.object().AddComponent<Button>();
    Paint();
    ASSERT_EQ(ui.vertices().size(), 6u);
    EXPECT_EQ(ui.vertices()[0].color, image.color.ToVec4());
    Paint(&button);
    EXPECT_EQ(ui.vertices()[0].color, image.color.ToVec4() * painter.look.pressedTint);
    button.interactable = false;
    // The button is still passed as pressed, so both looks compete here; the expected colour
    // contains the not interactable tint alone.
    Paint(&button);
    EXPECT_EQ(ui.vertices()[0].color, image.color.ToVec4() * painter.look.notInteractableTint)
        << "a disabled button never looks pressed";

    // Three ways to hide an image follow: a disabled component, an inactive object and a colour
    // with zero alpha. The first two are undone before the next step, so an empty list has a
    // single cause.
    image.SetEnabled(false);
    Paint();
    EXPECT_TRUE(ui.vertices().empty());
    image.SetEnabled(true);
    image.object().SetActive(false);
    Paint();
    EXPECT_TRUE(ui.vertices().empty());
    image.object().SetActive(true);
    image.color.a = 0.f;
    Paint();
    EXPECT_TRUE(ui.vertices().empty());
}

// Three rectangles of six vertices make 18, so vertices 0, 6 and 12 open the first, second and
// third rectangle painted. Red, green and blue tell them apart.
TEST_F(UiPainterTest, HigherSortingOrdersPaintLaterAndChildrenCoverParents) {
    Canvas& top = MakeCanvas("Top", 5);
    Add<Image>("OnTop", {0.f, 0.f}, {10.f, 10.f}, &top).color = {0.f, 0.f, 1.f, 1.f};
    auto& parent = Add<Image>("Parent", {0.f, 0.f}, {10.f, 10.f});
    parent.color = {1.f, 0.f, 0.f, 1.f};
    SceneObject& child = engine.scene().CreateObject("Child", &parent.object().transform());
    auto& rt = child.AddComponent<RectTransform>();
    rt.sizeDelta = Vec2(4.f);
    child.AddComponent<Image>().color = {0.f, 1.f, 0.f, 1.f};
    Paint();
    ASSERT_EQ(ui.vertices().size(), 18u);
    EXPECT_EQ(ui.vertices()[0].color.r, 1.f) << "the parent first";
    EXPECT_EQ(ui.vertices()[6].color.g, 1.f) << "then its child";
    EXPECT_EQ(ui.vertices()[12].color.b, 1.f) << "the higher canvas last, though made first";
}

// The rectangle runs from (100, 500) to (500, 600), so its centre is (300, 550). The tolerances of
// a few pixels allow for glyph ink that does not fill its advance width or line height. Capitals
// are taken as 0.75 of the font size, 30 pixels for size 40.
TEST_F(UiPainterTest, LabelsAreAlignedInTheirRectangleAndScaleWithTheCanvas) {
    auto& label = Add<Text>("Label", {100.f, 500.f}, {400.f, 100.f});
    label.text = "Stone 42";
    label.fontSize = 40.f;
    Paint();
    ASSERT_FALSE(ui.vertices().empty());
    Box b = Bounds(ui.vertices());
    EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, 300.f, 6.f) << "centred";
    EXPECT_NEAR((b.min.y + b.max.y) * 0.5f, 550.f, 8.f);
    EXPECT_NEAR(b.max.y - b.min.y, 40.f * 0.75f, 8.f) << "cap height of a 40 px line";

    label.alignment = TextAlignment::Left;
    Paint();
    EXPECT_NEAR(Bounds(ui.vertices()).min.x, 100.f, 4.f);
    label.alignment = TextAlignment::Right;
    Paint();
    EXPECT_NEAR(Bounds(ui.vertices()).max.x, 500.f, 4.f);

    // The new scale is followed by Refresh before painting. Size 40 at scale 2 is 80 pixels, so
    // the expected height doubles from 30 to 60, and the tolerance doubles with it.
    canvas->scaleFactor = 2.f;
    canvas->Refresh();
    Paint();
    b = Bounds(ui.vertices());
    EXPECT_NEAR(b.max.y - b.min.y, 80.f * 0.75f, 16.f) << "twice the pixels per canvas unit";

    label.text = "one\ntwo";
    // Back to scale 1 first: at scale 2 a single line already measures about 60 pixels, the very
    // limit that the two lines have to exceed below.
    canvas->scaleFactor = 1.f;
    canvas->Refresh();
    Paint();
    const float oneLine = 40.f * 0.75f;
    EXPECT_GT(Bounds(ui.vertices()).max.y - Bounds(ui.vertices()).min.y, 2.f * oneLine)
        << "a second line goes below the first";
}

// The canvas is 2 by 0.5 m at height 2, and the camera stands 10 m in front of it at the same
// height, looking straight at it. Its centre therefore falls on the screen centre (360, 640), and
// its right edge is at world x = 1.
TEST_F(UiPainterTest, WorldCanvasesAreProjectedThroughTheView) {
    SceneObject& o = engine.scene().CreateObject("HealthBar");
    auto& worldCanvas = o.AddComponent<Canvas>();
    // Made in code, the canvas woke as a screen canvas (a scene file sets the
    // field first): place it again.
    worldCanvas.space = CanvasSpace::World;
    o.transform().SetPosition({0.f, 2.f, 0.f});
    o.transform().SetLocalScale(Vec3(1.f));
    o.GetComponent<RectTransform>()->sizeDelta = {2.f, 0.5f};
    SceneObject& bar = engine.scene().CreateObject("Fill", &o.transform());
    auto& rt = bar.AddComponent<RectTransform>();
    // Anchors from 0 to 1 with no extra size stretch the image over the whole canvas, so the
    // painted box is the outline of the canvas.
    rt.anchorMin = Vec2(0.f);
    rt.anchorMax = Vec2(1.f);
    rt.sizeDelta = Vec2(0.f);
    bar.AddComponent<Image>();

    Paint();
    EXPECT_TRUE(ui.vertices().empty()) << "no view, no world canvases";

    LookAtViewSource source;
    source.eye = {0.f, 2.f, -10.f};
    source.target = {0.f, 2.f, 0.f};
    RenderView view;
    ASSERT_TRUE(source.CurrentView(engine, 720, 1280, view));
    Paint(nullptr, &view);
    ASSERT_EQ(ui.vertices().size(), 6u);
    const Box b = Bounds(ui.vertices());
    EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, 360.f, 0.5f);
    EXPECT_NEAR((b.min.y + b.max.y) * 0.5f, 640.f, 0.5f);
    const Vec3 right = render::WorldToScreen(view, {1.f, 2.f, 0.f}, 720, 1280);
    EXPECT_NEAR(b.max.x, right.x, 0.5f);

    // The camera at z = -10 looks towards +z, so z = -20 is 10 m behind it. Points there have a
    // negative w, and dividing by it would mirror them back onto the screen, so an empty list is
    // the result to insist on.
    o.transform().SetPosition({0.f, 2.f, -20.f}); // behind the viewer
    Paint(nullptr, &view);
    EXPECT_TRUE(ui.vertices().empty());
}

// The rectangle covers 100 to 164 on both axes, with half a pixel of slack. Of the colour only the
// alpha is compared, so a shape is free to shade its red, green and blue.
TEST_F(UiPainterTest, IconPicturesDrawTintedShapesInsideTheirRectangle) {
    auto& image = Add<Image>("Icon", {100.f, 100.f}, {64.f, 64.f});
    for (const char* name :
         {"icon:coin", "icon:log", "icon:stone", "icon:wheat", "icon:heart", "icon:star"}) {
        image.picture = name;
        image.color = {1.f, 1.f, 1.f, 0.5f};
        Paint();
        ASSERT_GT(ui.vertices().size(), 6u) << name << " is more than a plain rectangle";
        const Box b = Bounds(ui.vertices());
        EXPECT_GE(b.min.x, 100.f - 0.5f) << name;
        EXPECT_GE(b.min.y, 100.f - 0.5f) << name;
        EXPECT_LE(b.max.x, 164.f + 0.5f) << name;
        EXPECT_LE(b.max.y, 164.f + 0.5f) << name;
        for (const UiVertex& v : ui.vertices())
            EXPECT_FLOAT_EQ(v.color.a, 0.5f) << name << " takes the image's alpha";
    }
    image.picture = "icon:unknown";
    Paint();
    EXPECT_EQ(ui.vertices().size(), 6u) << "an unknown picture is a rectangle";
}

namespace {

// A zone's ring: a 4 x 4 m world canvas lying flat at the origin, seen from
// above and behind, so the screen squashes it.
RenderView PaintGroundRing(Engine& engine) {
    // Sets up the objects and the camera and returns the view; painting is left to the caller.
    // Turning the canvas 90 degrees about x lays it on height 0, and its 4 m sides give the ring
    // an outer radius of 2 m.
    SceneObject& o = engine.scene().CreateObject("Zone");
    auto& worldCanvas = o.AddComponent<Canvas>();
    worldCanvas.space = CanvasSpace::World; // placed again below, as a scene file would
    o.transform().SetPosition(Vec3(0.f));
    o.transform().SetLocalScale(Vec3(1.f));
    o.transform().SetLocalRotation(math::FromEuler({90.f, 0.f, 0.f}));
    o.GetComponent<RectTransform>()->sizeDelta = {4.f, 4.f};
    SceneObject& fill = engine.scene().CreateObject("Ring", &o.transform());
    auto& rt = fill.AddComponent<RectTransform>();
    rt.anchorMin = Vec2(0.f);
    rt.anchorMax = Vec2(1.f);
    rt.sizeDelta = Vec2(0.f);
    fill.AddComponent<Image>().picture = "ring";

    LookAtViewSource source;
    source.eye = {0.f, 12.f, -10.f};
    source.target = Vec3(0.f);
    RenderView view;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns a RenderView.
    EXPECT_TRUE(source.CurrentView(engine, 720, 1280, view));
    return view;
}

// The point of the ground (height 0) seen at a pixel: back from the screen along the view.
Vec3 GroundAt(const RenderView& view, Vec2 pixel) {
    // Maps the pixel to the range -1 to 1, so (360, 640) becomes (0, 0), and takes it back through
    // the inverted camera at depths -1 and 1, the near and far ends of the line of sight. Dividing
    // by w undoes the perspective.
    const Mat4 toWorld = glm::inverse(view.projection * view.view);
    const Vec2 ndc = pixel / Vec2(720.f, 1280.f) * 2.f - 1.f;
    const Vec4 a = toWorld * Vec4(ndc, -1.f, 1.f), b = toWorld * Vec4(ndc, 1.f, 1.f);
    const Vec3 from = Vec3(a) / a.w, to = Vec3(b) / b.w;
    // Moves along that line to height 0. Falling from height 11 to -33, for example, gives 11 / 44
    // = 0.25 of the way. The two ends must differ in height, or this divides by zero.
    return from + (to - from) * (from.y / (from.y - to.y));
}

} // namespace

TEST_F(UiPainterTest, ARingOnAWorldCanvasLyingOnTheGroundIsACircleOnTheGround) {
    const RenderView view = PaintGroundRing(engine);
    Paint(nullptr, &view);
    ASSERT_FALSE(ui.vertices().empty());
    // Every point of the ring is where a point 1.64 to 2 m from the centre on
    // the ground is seen: the rim's (and the hole's) circles, in perspective.
    const float inner = 2.f * (1.f - painter.look.ringThickness);
    // Tracking the extremes tests the whole ring with two comparisons, since one stray vertex
    // inside the hole or beyond the rim would move one of them.
    float nearest = 1e9f, furthest = 0.f;
    for (const UiVertex& v : ui.vertices()) {
        const Vec3 ground = GroundAt(view, v.position);
        const float r = glm::length(Vec2(ground.x, ground.z));
        nearest = std::min(nearest, r);
        furthest = std::max(furthest, r);
    }
    EXPECT_NEAR(nearest, inner, 0.01f);
    EXPECT_NEAR(furthest, 2.f, 0.01f);
}

TEST_F(UiPainterTest, WorldCanvasesGoToTheirOwnListAtTheDepthOfWhatTheyShow) {
    // The ground ring and a screen label's backing: the window draws the first
    // in the scene, depth tested, the second over everything.
    const RenderView view = PaintGroundRing(engine);
    Add<Image>("Backing", {10.f, 10.f}, {100.f, 40.f});
    UiDrawList world, screen;
    // Calls the painter's two-list form directly instead of the fixture's Paint. Both lists are
    // new, so nothing has to be cleared.
    painter.Paint(engine.scene(), font, &view, 720, 1280, nullptr, world, screen);
    ASSERT_EQ(screen.size(), 6u) << "the backing alone";
    for (const UiVertex& v : screen.vertices())
        EXPECT_EQ(v.depth, 0.f);
    ASSERT_GT(world.size(), 6u);
    // Each vertex of the ring lies at the depth of the ground point it shows,
    // as the scene's depth buffer holds it there.
    for (const UiVertex& v : world.vertices()) {
        // Projects the ground point forward again; z / w is its depth on the same -1 to 1 scale
        // that GroundAt starts from. The tolerance absorbs the float error of the round trip.
        const Vec4 clip = view.projection * view.view * Vec4(GroundAt(view, v.position), 1.f);
        EXPECT_NEAR(v.depth, clip.z / clip.w, 2e-5f);
    }
}
