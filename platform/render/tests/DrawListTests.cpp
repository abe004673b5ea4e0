/*
 * Checks how a scene becomes lists of parts to draw, along with the screen projection and the
 * primitive models those lists rely on. Most tests fill a fresh Engine with objects, call
 * DrawList::Build with a fixed view and then read the lists, batches and counters, which describe
 * the latest Build. Opaque, see-through and shadow parts are kept apart, and opaque parts of
 * static objects go into a batch of their own that lasts from one Build to the next. Tests of that
 * batch therefore reuse one DrawList over several builds and watch its rebuild count.
 */
#include "platform/render/BlobShadow.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// A view from (0, 0, -10) looking along +Z at the origin.
RenderView FrontView() {
    // The depths expected below follow from this eye: a point at z has view depth z + 10. The 100
    // by 200 size makes the view twice as tall as it is wide, which the projection and culling
    // numbers depend on.
    LookAtViewSource source;
    source.eye = {0.f, 0.f, -10.f};
    source.target = Vec3(0.f);
    RenderView view;
    Engine engine;
    EXPECT_TRUE(source.CurrentView(engine, 100, 200, view));
    return view;
}

// The scene owns the object, so the returned reference is good only while the engine lives and the
// object is not destroyed. Callers use it to change the shape, size or static flag before the
// first Build.
MeshRenderer& AddBox(Engine& e, const char* name, Vec3 position, Vec4 color) {
    SceneObject& o = e.scene().CreateObject(name);
    o.transform().SetPosition(position);
    auto& r = o.AddComponent<MeshRenderer>();
    r.color = Color::FromVec4(color);
    return r;
}

} // namespace

TEST(DrawList, OnlyLiveVisiblePartsAreDrawnPlacedInTheWorld) {
    Engine e;
    AddBox(e, "a", {1.f, 2.f, 3.f}, Vec4(1.f)).offset = {0.f, 0.5f, 0.f};
    // The next three boxes each fail for a different reason: a disabled component, an inactive
    // object and zero alpha. Zero alpha must keep a part out of the see-through list as well,
    // which is why that list is expected to be empty.
    AddBox(e, "disabled", Vec3(0.f), Vec4(1.f)).SetEnabled(false);
    AddBox(e, "inactive", Vec3(0.f), Vec4(1.f)).object().SetActive(false);
    AddBox(e, "faded out", Vec3(0.f), {1.f, 1.f, 1.f, 0.f});
    SceneObject& parent = e.scene().CreateObject("parent");
    parent.transform().SetPosition({10.f, 0.f, 0.f});
    parent.transform().SetLocalScale(Vec3(2.f));
    SceneObject& child = e.scene().CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({1.f, 0.f, 0.f});
    auto& plane = child.AddComponent<MeshRenderer>();
    plane.shape = PrimitiveShape::Plane;
    // The zero height is deliberate. Used directly as a scale it would flatten the matrix's Y
    // column to zero length, so the checks below expect a height of 1 times the parent's scale of
    // 2.
    plane.size = {4.f, 0.f, 6.f};

    DrawList list;
    list.Build(e.scene(), FrontView());
    ASSERT_EQ(list.opaque().size(), 2u);
    EXPECT_TRUE(list.transparent().empty());
    const DrawItem& box = list.opaque()[0];
    EXPECT_EQ(Vec3(box.model[3]), Vec3(1.f, 2.5f, 3.f));
    EXPECT_NEAR(box.viewDepth, 13.f, 1e-4f);
    const DrawItem& p = list.opaque()[1];
    EXPECT_EQ(p.shape, PrimitiveShape::Plane);
    // The parent's scale applies to the child's position too: 10 + 2 * 1 = 12.
    EXPECT_EQ(Vec3(p.model[3]), Vec3(12.f, 0.f, 0.f));
    // Sizes scale with the parent; a plane keeps a unit height so its normals survive.
    EXPECT_NEAR(glm::length(Vec3(p.model[0])), 8.f, 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(p.model[1])), 2.f, 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(p.model[2])), 12.f, 1e-4f);
}

TEST(DrawList, SeeThroughPartsAreSortedFarToNearAfterTheOpaqueOnes) {
    Engine e;
    AddBox(e, "near", {0.f, 0.f, -5.f}, {1.f, 0.f, 0.f, 0.5f});
    AddBox(e, "solid", {0.f, 0.f, 0.f}, Vec4(1.f));
    AddBox(e, "far", {0.f, 0.f, 20.f}, {0.f, 1.f, 0.f, 0.5f});
    AddBox(e, "middle a", {0.f, 0.f, 5.f}, {0.f, 0.f, 1.f, 0.25f});
    // Three metres to the side of "middle a" but at the same z. Depth is measured along the
    // viewing direction, not as a straight line from the eye, so both come out at 15 and tie.
    AddBox(e, "middle b", {3.f, 0.f, 5.f}, {0.f, 0.f, 1.f, 0.75f});

    DrawList list;
    list.Build(e.scene(), FrontView());
    ASSERT_EQ(list.opaque().size(), 1u);
    ASSERT_EQ(list.transparent().size(), 4u);
    std::vector<float> depths, alphas;
    for (const DrawItem& d : list.transparent()) {
        depths.push_back(d.viewDepth);
        alphas.push_back(d.color.a);
    }
    EXPECT_EQ(depths, (std::vector<float>{30.f, 15.f, 15.f, 5.f}));
    // The two 15 m parts differ only in alpha and x, so 0.25 before 0.75 shows that the sort keeps
    // ties in the order the objects were created.
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 0.25f, 0.75f, 0.5f}))
        << "equal depths keep scene order";
}

TEST(DrawList, ModelsAreTintedAndFadeAsAWhole) {
    Engine e;
    SceneObject& o = e.scene().CreateObject("tree");
    o.transform().SetPosition({0.f, 0.f, 4.f});
    auto& tree = o.AddComponent<ModelRenderer>();
    tree.scale = Vec3(2.f);
    DrawList list;
    list.Build(e.scene(), FrontView());
    const std::size_t parts = list.opaque().size();
    ASSERT_GE(parts, 2u);
    float top = 0.f;
    // A part is a unit mesh reaching 0.5 either side of its centre, so its top is the centre's
    // height plus half the length of the matrix's Y column. The highest such top is taken as the
    // tree's height.
    for (const DrawItem& d : list.opaque())
        top = std::max(top, d.model[3].y + 0.5f * glm::length(Vec3(d.model[1])));
    EXPECT_NEAR(top, 6.4f, 0.05f) << "a tree stands about 3.2 m tall, scaled by 2";

    // Copied by value, because the next Build refills the list this colour is read from.
    const Vec4 untinted = list.opaque()[0].color;
    tree.tint = {0.5f, 1.f, 1.f, 1.f};
    list.Build(e.scene(), FrontView());
    EXPECT_FLOAT_EQ(list.opaque()[0].color.r, untinted.r * 0.5f);

    // The same number of parts must now turn up in the other list. A part left among the opaque
    // ones would stay solid while the rest of the tree fades.
    tree.SetAlpha(0.4f);
    list.Build(e.scene(), FrontView());
    EXPECT_TRUE(list.opaque().empty());
    EXPECT_EQ(list.transparent().size(), parts);
    for (const DrawItem& d : list.transparent())
        EXPECT_FLOAT_EQ(d.color.a, 0.4f);
}

TEST(DrawList, TheFirstLiveLightLightsTheSceneElseTheDefaults) {
    Engine e;
    DrawList list;
    list.Build(e.scene(), FrontView());
    EXPECT_EQ(list.lighting().direction, Lighting{}.direction);

    SceneObject& off = e.scene().CreateObject("off");
    // Created first and given a strong intensity, so the checks on the sun's values would fail if
    // an inactive object's light were picked.
    off.AddComponent<DirectionalLight>().intensity = 9.f;
    off.SetActive(false);
    SceneObject& sun = e.scene().CreateObject("sun");
    sun.transform().SetEulerAngles({90.f, 0.f, 0.f}); // forward turned to point down
    auto& light = sun.AddComponent<DirectionalLight>();
    light.color = {1.f, 0.5f, 0.f};
    light.intensity = 2.f;
    light.ambient = {0.1f, 0.1f, 0.1f, 1.f};
    list.Build(e.scene(), FrontView());
    EXPECT_NEAR(list.lighting().direction.y, -1.f, 1e-5f);
    // The light's colour is multiplied by its intensity, (1, 0.5, 0) * 2, while the ambient colour
    // below is passed on unscaled.
    EXPECT_EQ(list.lighting().color, Vec3(2.f, 1.f, 0.f));
    EXPECT_EQ(list.lighting().ambient, Vec3(0.1f));
}

TEST(RenderView, WorldToScreenIsLeftHandedWithTheOriginBottomLeft) {
    const RenderView view = FrontView();
    const Vec3 centre = render::WorldToScreen(view, Vec3(0.f), 100, 200);
    EXPECT_NEAR(centre.x, 50.f, 1e-3f);
    EXPECT_NEAR(centre.y, 100.f, 1e-3f);
    // The z result is the distance in front of the eye, in metres, not a normalised depth. Its
    // sign matters to callers: UiPainter drops a rectangle when a corner has z <= 0, and the last
    // check here covers a point 10 m behind the eye.
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    const Vec3 right = render::WorldToScreen(view, {1.f, 0.f, 0.f}, 100, 200);
    const Vec3 up = render::WorldToScreen(view, {0.f, 1.f, 0.f}, 100, 200);
    EXPECT_GT(right.x, 50.f) << "+X is to the right when looking along +Z";
    EXPECT_GT(up.y, 100.f) << "+Y is up, pixel rows count from the bottom";
    EXPECT_LT(render::WorldToScreen(view, {0.f, 0.f, -20.f}, 100, 200).z, 0.f);
}

TEST(PrimitiveModel, EveryModelHasPartsAndANameThatRoundTrips) {
    // Casting the index relies on the enum's values running from 0 without gaps up to the count.
    for (int i = 0; i < kPrimitiveModelCount; ++i) {
        const auto model = static_cast<PrimitiveModel>(i);
        std::vector<RenderPart> parts;
        AppendPrimitiveModel(model, Mat4(1.f), Vec4(1.f), parts);
        EXPECT_GE(parts.size(), 2u) << EnumToName(model);
        for (const RenderPart& p : parts)
            EXPECT_GE(p.transform[3].y, 0.f) << EnumToName(model) << " stands on y = 0";
        EXPECT_EQ(EnumFromName<PrimitiveModel>(EnumToName(model)), model);
    }
    EXPECT_FALSE(EnumFromName<PrimitiveModel>("Castle").has_value());
}

namespace {

// A row of static boxes and spheres with one moving box, a see-through one and
// a shadow: the known scene the batching tests count.
struct BatchedScene {
    // Declared first, so it is destroyed last. The pointers below refer to components in its
    // scene.
    Engine e;
    std::vector<MeshRenderer*> scenery;
    MeshRenderer* mover = nullptr;

    BatchedScene() {
        for (int i = 0; i < 6; ++i) {
            MeshRenderer& r = AddBox(e, "scenery", {float(i), 0.f, 5.f}, Vec4(1.f));
            // Even indices are boxes and odd ones spheres, three of each. Alternating them means
            // the parts must be grouped by shape to reach two batches, as creation order alone
            // would give six.
            r.shape = i % 2 ? PrimitiveShape::Sphere : PrimitiveShape::Box;
            r.isStatic = true;
            scenery.push_back(&r);
        }
        mover = &AddBox(e, "mover", {0.f, 0.f, 2.f}, {1.f, 0.f, 0.f, 1.f});
        AddBox(e, "ghost", {0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 0.5f});
        e.scene().CreateObject("shadowed").AddComponent<BlobShadow>();
    }
};

} // namespace

TEST(DrawListBatching, StaticSceneryIsPlacedOnceAndDrawnInOneBatchPerShape) {
    BatchedScene s;
    DrawList list;
    list.Build(s.e.scene(), FrontView());
    ASSERT_EQ(list.staticOpaque().size(), 6u);
    ASSERT_EQ(list.staticOpaqueBatches().size(), 2u) << "boxes, then spheres";
    EXPECT_EQ(list.staticOpaqueBatches()[0].shape, PrimitiveShape::Box);
    EXPECT_EQ(list.staticOpaqueBatches()[0].count, 3u);
    EXPECT_EQ(list.staticOpaqueBatches()[1].first, 3u);
    EXPECT_EQ(list.opaque().size(), 1u) << "only the mover is gathered each frame";
    EXPECT_EQ(list.shadows().size(), 1u);
    EXPECT_EQ(list.transparent().size(), 1u);
    EXPECT_EQ(list.batchCount(), 5u) << "2 static, 1 moving, 1 shadow, 1 see-through";
    // Counts parts rather than batches: 6 static, 1 moving, 1 shadow and 1 see-through.
    EXPECT_EQ(list.size(), 9u);

    // Steady frames: the mover moves, the static batch stays as it was built.
    const std::uint64_t version = list.staticVersion();
    for (int i = 0; i < 3; ++i) {
        s.mover->transform().SetPosition({float(i), 0.f, 2.f});
        list.Build(s.e.scene(), FrontView());
        EXPECT_EQ(Vec3(list.opaque()[0].model[3]), Vec3(float(i), 0.f, 2.f));
    }
    EXPECT_EQ(list.staticVersion(), version);
    EXPECT_EQ(list.staticRebuilds(), 1u);
    // A static object moved by code (a bought house growing in) is drawn at its
    // new place: the batch is rebuilt once per frame it moved in.
    s.scenery[0]->transform().SetPosition({0.f, 9.f, 5.f});
    list.Build(s.e.scene(), FrontView());
    EXPECT_EQ(list.staticRebuilds(), 2u);
    // Index 0 is still the first box, since boxes come before spheres in the batch.
    EXPECT_EQ(list.staticOpaque()[0].model[3].y, 9.f);
    list.Build(s.e.scene(), FrontView());
    EXPECT_EQ(list.staticRebuilds(), 2u) << "standing still again";
}

TEST(DrawListBatching, SwitchingStaticSceneryOnOrOffRebuildsItsBatchOnce) {
    BatchedScene s;
    DrawList list;
    list.Build(s.e.scene(), FrontView());
    struct Step {
        const char* what;
        std::function<void()> change;
        std::size_t staticParts, batches;
    };
    MeshRenderer* extra = nullptr;
    // The steps build on each other, so their order matters. The static part counts run 6, 5, 6,
    // 3, 4, 3, and the last step leaves scenery[0] dangling, so nothing after it may use that
    // pointer.
    const Step steps[] = {
        {"object off", [&] { s.scenery[1]->object().SetActive(false); }, 5, 2},
        {"back on", [&] { s.scenery[1]->object().SetActive(true); }, 6, 2},
        {"both spheres' components off",
         [&] {
             for (int i : {1, 3, 5})
                 s.scenery[i]->SetEnabled(false);
         },
         3, 1},
        {"a new static one (a bought house)",
         [&] {
             extra = &AddBox(s.e, "house", {9.f, 0.f, 5.f}, Vec4(1.f));
             extra->shape = PrimitiveShape::Cone;
             extra->isStatic = true;
         },
         4, 2},
        {"one destroyed", [&] { s.e.scene().Destroy(s.scenery[0]->object()); }, 3, 2},
    };
    std::uint64_t rebuilds = list.staticRebuilds();
    for (const Step& step : steps) {
        step.change();
        s.e.RunFrame(0.f); // lets a destroy take effect
        list.Build(s.e.scene(), FrontView());
        EXPECT_EQ(list.staticOpaque().size(), step.staticParts) << step.what;
        EXPECT_EQ(list.staticOpaqueBatches().size(), step.batches) << step.what;
        // The expected count goes up by exactly one per step, even where a step changes three
        // components at once. The second Build then shows that an unchanged scene costs no
        // rebuild.
        EXPECT_EQ(list.staticRebuilds(), ++rebuilds) << step.what;
        list.Build(s.e.scene(), FrontView());
        EXPECT_EQ(list.staticRebuilds(), rebuilds) << "not rebuilt again: " << step.what;
    }
}

TEST(DrawListBatching, SeeThroughAndShadowPartsOfStaticObjectsJoinEachFramesLists) {
    Engine e;
    MeshRenderer& far = AddBox(e, "static ghost", {0.f, 0.f, 20.f}, {1.f, 1.f, 1.f, 0.5f});
    // Being static does not put a see-through part in the lasting batch. Its place in the far to
    // near order depends on the view, so it has to be sorted again with the moving ones.
    far.isStatic = true;
    BlobShadow& shadow = e.scene().CreateObject("static shadow").AddComponent<BlobShadow>();
    shadow.isStatic = true;
    AddBox(e, "near ghost", {0.f, 0.f, 1.f}, {1.f, 1.f, 1.f, 0.5f});
    AddBox(e, "middle", {0.f, 0.f, 10.f}, {1.f, 1.f, 1.f, 0.5f}).shape = PrimitiveShape::Sphere;
    AddBox(e, "another far", {1.f, 0.f, 20.f}, {1.f, 1.f, 1.f, 0.5f});
    DrawList list;
    list.Build(e.scene(), FrontView());
    EXPECT_TRUE(list.staticOpaque().empty());
    ASSERT_EQ(list.shadows().size(), 1u);
    ASSERT_EQ(list.transparent().size(), 4u);
    EXPECT_NEAR(list.transparent()[0].viewDepth, 30.f, 1e-4f) << "sorted with the others";
    // Far to near: box, box (a run of one shape), sphere, box.
    ASSERT_EQ(list.transparentBatches().size(), 3u);
    // Only neighbours in the sorted order share a batch. The depths are 30, 30, 20 and 11, and
    // merging the last box with the first two would draw it before the sphere it stands in front
    // of.
    EXPECT_EQ(list.transparentBatches()[0].count, 2u);
    EXPECT_EQ(list.transparentBatches()[1].shape, PrimitiveShape::Sphere);
    EXPECT_EQ(list.transparentBatches()[2].first, 3u);
}

TEST(DrawListCulling, PartsWhollyOutsideTheViewAreLeftOutOnlyWhenCulling) {
    // The front view sees 2.9 m to each side and 5.8 m up and down at the origin.
    struct Case {
        const char* name;
        Vec3 at;
        bool shown;
    };
    // The edge cases turn on the box's half metre. At its back face, 10.5 m from the eye, the view
    // reaches just over 3 m sideways. A box centred at 3.2 starts at 2.7 and is kept, while one at
    // 3.7 starts at 3.2 and is dropped.
    const Case cases[] = {
        {"in the middle", Vec3(0.f), true},
        {"across the right edge", {3.2f, 0.f, 0.f}, true},
        {"just past the right edge", {3.7f, 0.f, 0.f}, false},
        {"far to the left", {-20.f, 0.f, 0.f}, false},
        {"above the top edge", {0.f, 7.f, 0.f}, false},
        {"behind the eye", {0.f, 0.f, -20.f}, false},
        {"beyond the far plane", {0.f, 0.f, 600.f}, false},
    };
    for (bool cull : {false, true}) {
        for (const Case& c : cases) {
            Engine e;
            AddBox(e, c.name, c.at, Vec4(1.f));
            AddBox(e, "see-through", c.at, {1.f, 1.f, 1.f, 0.5f});
            e.scene().CreateObject("shadow").AddComponent<BlobShadow>().transform().SetPosition(
                c.at);
            DrawList list;
            list.cullToView = cull;
            list.Build(e.scene(), FrontView());
            // Without culling even the box behind the eye is listed, so the lists then depend on
            // the scene and not on where the view looks.
            const std::size_t expected = !cull || c.shown ? 1u : 0u;
            EXPECT_EQ(list.opaque().size(), expected) << c.name << (cull ? ", culling" : "");
            EXPECT_EQ(list.transparent().size(), expected) << c.name;
            EXPECT_EQ(list.shadows().size(), expected) << c.name;
            // One batch for each of the three kinds when shown. A kind with no parts adds no
            // batch.
            EXPECT_EQ(list.batchCount(), 3 * expected) << c.name;
        }
    }
}

TEST(DrawListCulling, StaticSceneryIsDrawnByCellAndOnlyTheCellsInViewWithoutARebuild) {
    Engine e;
    // Static boxes in two cells (16 m, centred on the origin) and a ground under both.
    for (float x : {0.f, 1.f, 40.f})
        AddBox(e, "scenery", {x, 0.f, 0.f}, Vec4(1.f)).isStatic = true;
    MeshRenderer& ground = AddBox(e, "ground", {20.f, -1.f, 0.f}, Vec4(1.f));
    // The ground is 60 m wide around x = 20, so it spans -10 to 50 and stays in view from both eye
    // positions used here.
    ground.shape = PrimitiveShape::Plane;
    ground.size = {60.f, 0.f, 60.f};
    ground.isStatic = true;
    DrawList list;
    list.cullToView = true;
    list.Build(e.scene(), FrontView());
    ASSERT_EQ(list.staticOpaque().size(), 4u) << "the batch is built whole";
    ASSERT_EQ(list.staticOpaqueBatches().size(), 3u) << "two boxes, the ground, the far box";
    EXPECT_EQ(list.staticOpaqueBatches()[0].count, 2u);
    ASSERT_EQ(list.visibleStaticBatches().size(), 2u) << "the far box's cell is out of view";
    EXPECT_EQ(list.visibleStaticBatches()[0].count, 2u);
    EXPECT_EQ(list.visibleStaticBatches()[1].shape, PrimitiveShape::Plane);
    // Counts what this view draws, so the far box's batch is left out although it is still stored.
    EXPECT_EQ(list.batchCount(), 2u);

    // Looking at the far box instead: its cell and the ground, from the same batch.
    LookAtViewSource source;
    source.eye = {40.f, 0.f, -10.f};
    source.target = {40.f, 0.f, 0.f};
    RenderView there;
    ASSERT_TRUE(source.CurrentView(e, 100, 200, there));
    list.Build(e.scene(), there);
    ASSERT_EQ(list.visibleStaticBatches().size(), 2u);
    EXPECT_EQ(list.visibleStaticBatches()[0].shape, PrimitiveShape::Plane);
    // The index still refers to the whole static list, where two near boxes and the ground come
    // before the far box. Culling picks among stored batches without moving any parts, so the
    // rebuild count stays at 1.
    EXPECT_EQ(list.visibleStaticBatches()[1].first, 3u);
    EXPECT_EQ(list.staticRebuilds(), 1u);
}
