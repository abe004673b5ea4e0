/*
 * Checks how a Camera maps world points to the screen and back, and what its view planes,
 * matrices, rays and aspect give, in part against figures worked out by hand. The fixture supplies
 * an engine with a CameraService and an 800 by 600 screen, and MakeCamera places cameras in its
 * scene. Expected screen points share one convention: x and y are pixels from the bottom-left
 * corner, and z is the depth in metres along the view. The later cases ask the CameraService which
 * camera is main and test Plane alone, without an engine.
 */
#include "platform/camera/Camera.h"
#include "platform/camera/CameraService.h"
#include "platform/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The service is added in the constructor, before a test can make a camera. The 800 by 600 screen
// fixes the aspect at 4/3, which many expected values below depend on; a test that needs another
// shape sets the screen itself.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        engine.AddService<CameraService>();
        engine.screen() = {800, 600};
    }
    Camera& MakeCamera(Vec3 position, Vec3 euler, Projection projection = Projection::Perspective) {
        auto& object = engine.scene().CreateObject("Camera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        auto& camera = object.AddComponent<Camera>();
        camera.projection = projection;
        return camera;
    }
    Engine engine;
};

} // namespace

TEST_F(CameraTest, KnownPointsLandOnKnownPixels) {
    Camera& eye = MakeCamera({0, 0, 0}, {0, 0, 0});
    eye.fieldOfView = 90.f; // half-height at depth d is d; half-width is d * 4/3
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    // For the point halfway to the right edge, the half-width at depth 10 is 13.33 m, so 6.67 m is
    // 0.5 of it and the pixel is 400 + 0.5 * 400 = 600.
    const Case perspective[] = {
        {{0, 0, 10}, {400, 300, 10}},          // on the axis: the centre
        {{0, 10, 10}, {400, 600, 10}},         // top edge
        {{-40.f / 3.f, -10, 10}, {0, 0, 10}},  // bottom-left corner
        {{20.f / 3.f, 0, 10}, {600, 300, 10}}, // halfway to the right edge
        {{0, 0, -5}, {400, 300, -5}},          // behind: negative depth
    };
    for (const Case& c : perspective)
        ExpectNear(eye.WorldToScreenPoint(c.world), c.screen);

    eye.projection = Projection::Orthographic;
    eye.orthographicSize = 5.f;
    // The orthographic size is the half-height, so 5 m up is the top edge, and 5 * 4/3 = 6.67 m
    // across is the right edge.
    ExpectNear(eye.WorldToScreenPoint({20.f / 3.f, 5, 3}), {800, 600, 3});
    // Half the half-height below the centre gives 300 - 150 = 150, and depth 40 does not change
    // it.
    ExpectNear(eye.WorldToScreenPoint({0, -2.5f, 40}), {400, 150, 40}); // no perspective

    // Looking straight down from 10 m: world +Z is up on the screen, +X right.
    Camera& down = MakeCamera({0, 10, 0}, {90, 0, 0});
    down.fieldOfView = 90.f;
    ExpectNear(down.WorldToScreenPoint({0, 0, 0}), {400, 300, 10});
    ExpectNear(down.WorldToScreenPoint({0, 0, 10}), {400, 600, 10});
    // 5 m right at depth 10 is 5 / (10 * 4/3) = 0.375 of the half-width.
    ExpectNear(down.WorldToScreenPoint({5, 0, 0}), {400 + 0.375f * 400, 300, 10});
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
    Camera& a = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera& b = MakeCamera({3, 12, -9}, {35, 20, 5});
    b.fieldOfView = 47.f;
    Camera& c = MakeCamera({-4, 6, 2}, {60, -130, 0}, Projection::Orthographic);
    c.orthographicSize = 7.5f;
    // The points include one behind the first camera, at depth -6, so the round trip has to hold
    // for negative depths as well.
    const Vec3 points[] = {{0, 0, 5}, {1, 2, 3}, {-30, 0.5f, 80}, {4, -2, -6}, {0.01f, 0, 0.3f}};
    const Vec3 pixels[] = {{0, 0, 1}, {800, 600, 50}, {123.5f, 456.25f, 0.3f}, {400, 300, 999}};

    for (Camera* camera : {&a, &b, &c}) {
        for (Vec3 p : points) {
            const Vec3 screen = camera->WorldToScreenPoint(p);
            ExpectNear(camera->ScreenToWorldPoint(screen), p);
        }
        for (Vec3 s : pixels) {
            const Vec3 world = camera->ScreenToWorldPoint(s);
            // Pixels get a wider tolerance than metres: at depth 0.3 with a 60 degree view, the
            // half-height is about 0.17 m for 300 pixels, so a rounding error of 0.00001 m already
            // moves the point by about 0.017 pixels.
            ExpectNear(camera->WorldToScreenPoint(world), s, 1e-2f);
            // The depth is the distance along the view.
            EXPECT_NEAR(
                glm::dot(world - camera->transform().position(), camera->transform().forward()),
                s.z, kTolerance);
        }
    }
}

TEST_F(CameraTest, APointInTheCameraPlaneGivesFiniteScreenValues) {
    Camera& eye = MakeCamera({0, 0, 0}, {0, 0, 0});
    // These points have depth 0, where a plain perspective division would divide by zero. No
    // particular pixel is expected, just numbers that are neither NaN nor infinite.
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, -1, 0)}) {
        const Vec3 s = eye.WorldToScreenPoint(p);
        EXPECT_FALSE(std::isnan(s.x) || std::isnan(s.y)) << p.x << "," << p.y;
        EXPECT_FALSE(std::isinf(s.x) || std::isinf(s.y)) << p.x << "," << p.y;
    }
}

TEST_F(CameraTest, ViewPlanesOfAKnownCamera) {
    // A square screen makes the horizontal angle equal the vertical one. At 90 degrees the side
    // planes then lean 45 degrees, which gives normals made of r = sqrt(0.5).
    engine.screen() = {500, 500};
    Camera& eye = MakeCamera({0, 0, 0}, {0, 0, 0});
    eye.fieldOfView = 90.f;
    eye.nearClipPlane = 1.f;
    eye.farClipPlane = 100.f;
    const float r = std::sqrt(0.5f);
    const struct {
        Vec3 normal;
        // The rows are left, right, bottom, top, near and far, with normals pointing into the
        // view. The side planes pass through the camera at the origin, so their distance is 0; the
        // near plane z = 1 gives -1 and the far plane z = 100 gives 100.
        float distance;
    } expected[] = {
        {{r, 0, r}, 0},  {{-r, 0, r}, 0}, {{0, r, r}, 0},
        {{0, -r, r}, 0}, {{0, 0, 1}, -1}, {{0, 0, -1}, 100},
    };
    const auto planes = eye.ViewPlanes();
    for (int i = 0; i < Camera::kPlaneCount; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(planes[i].normal, expected[i].normal);
        EXPECT_NEAR(planes[i].distance, expected[i].distance, kTolerance);
    }

    // Moved 10 m along +X and turned to look along +X.
    eye.transform().SetPosition({10, 0, 0});
    eye.transform().SetEulerAngles({0, 90, 0});
    const auto moved = eye.ViewPlanes();
    ExpectNear(moved[Camera::kNear].normal, {1, 0, 0});
    // The near plane now lies at x = 10 + 1 = 11, hence -11, and the far one at x = 10 + 100 = 110
    // facing back, hence 110.
    EXPECT_NEAR(moved[Camera::kNear].distance, -11.f, kTolerance);
    ExpectNear(moved[Camera::kFar].normal, {-1, 0, 0});
    EXPECT_NEAR(moved[Camera::kFar].distance, 110.f, kTolerance);
    ExpectNear(moved[Camera::kTop].normal, {r, -r, 0});
    // The top plane still passes through the camera, now at (10, 0, 0): r * 10 + distance = 0.
    EXPECT_NEAR(moved[Camera::kTop].distance, -10.f * r, kTolerance);
}

TEST_F(CameraTest, ViewPlanesBoundExactlyWhatIsOnScreen) {
    Camera& persp = MakeCamera({2, 8, -6}, {40, 15, 0});
    persp.nearClipPlane = 0.5f;
    persp.farClipPlane = 60.f;
    Camera& ortho = MakeCamera({-3, 5, 1}, {70, -45, 10}, Projection::Orthographic);
    ortho.orthographicSize = 4.f;
    // A negative near plane puts part of the orthographic view behind the camera, so the corners
    // and edges below are also tried there.
    ortho.nearClipPlane = -2.f;
    ortho.farClipPlane = 30.f;

    for (Camera* camera : {&persp, &ortho}) {
        const auto planes = camera->ViewPlanes();
        const float n = camera->nearClipPlane, f = camera->farClipPlane;
        // Each corner of the view lies on its three planes.
        for (float x : {0.f, 800.f})
            for (float y : {0.f, 600.f})
                for (float z : {n, f}) {
                    const Vec3 corner = camera->ScreenToWorldPoint({x, y, z});
                    // The exact float comparisons hold because x, y and z are unchanged copies of
                    // the loop values.
                    const int onX = x == 0.f ? Camera::kLeft : Camera::kRight;
                    const int onY = y == 0.f ? Camera::kBottom : Camera::kTop;
                    const int onZ = z == n ? Camera::kNear : Camera::kFar;
                    for (int i : {onX, onY, onZ})
                        EXPECT_NEAR(planes[i].GetDistanceToPoint(corner), 0.f, 1e-2f);
                }
        // Inside the view every distance is positive; just past one edge, that
        // plane's distance turns negative.
        const Vec3 inside = camera->ScreenToWorldPoint({400, 300, (n + f) / 2});
        for (const Plane& p : planes)
            EXPECT_GT(p.GetDistanceToPoint(inside), 0.f);
        // Each row crosses one edge and stays within the others: depth 10 lies between near and
        // far for both cameras, and the near and far rows sit at the centre of the screen.
        const struct {
            Vec3 screen;
            int plane;
        } outside[] = {{{-5, 300, 10}, Camera::kLeft},        {{805, 300, 10}, Camera::kRight},
                       {{400, -5, 10}, Camera::kBottom},      {{400, 605, 10}, Camera::kTop},
                       {{400, 300, n - 0.1f}, Camera::kNear}, {{400, 300, f + 1}, Camera::kFar}};
        for (const auto& o : outside)
            EXPECT_LT(planes[o.plane].GetDistanceToPoint(camera->ScreenToWorldPoint(o.screen)), 0.f)
                << o.plane;
    }
}

TEST_F(CameraTest, ALineLeavingTheViewMeetsASidePlaneAtTheScreenEdge) {
    // The off-screen pointer's question: where does the line from the player to
    // a far target leave the view?
    Camera& eye = MakeCamera({0, 10, -10}, {45, 0, 0});
    // The camera looks straight at the player from 14.14 m away, and the line runs along its right
    // axis, so the depth stays the same all the way to the target.
    const Vec3 player{0, 0, 0}, target{60, 0, 0};
    const Ray ray{player, glm::normalize(target - player)};
    const auto planes = eye.ViewPlanes();
    float nearest = std::numeric_limits<float>::infinity();
    for (int i : {Camera::kLeft, Camera::kRight, Camera::kBottom, Camera::kTop}) {
        float enter = 0.f;
        // The player is inside the view, so the smallest positive distance is where the line
        // leaves it. The left plane is met behind the player and the top and bottom planes run
        // parallel to the line, so Raycast turns those three down and the right plane decides.
        if (planes[i].Raycast(ray, enter)) nearest = std::min(nearest, enter);
    }
    // If no plane were hit, nearest would still be infinity and the test would stop here, before
    // an exit point is computed from it.
    ASSERT_LT(nearest, glm::length(target - player)); // it leaves before the target
    const Vec3 exit = eye.WorldToScreenPoint(ray.GetPoint(nearest));
    EXPECT_NEAR(exit.x, 800.f, 1e-2f);
    EXPECT_GT(exit.y, 0.f);
    EXPECT_LT(exit.y, 600.f);
}

TEST_F(CameraTest, MatricesAgreeWithTheProjection) {
    Camera& persp = MakeCamera({1, 4, -7}, {20, 30, 0});
    persp.nearClipPlane = 0.5f;
    persp.farClipPlane = 50.f;
    Camera& ortho = MakeCamera({0, 9, 0}, {90, 0, 0}, Projection::Orthographic);
    ortho.nearClipPlane = 0.5f;
    ortho.farClipPlane = 50.f;
    for (Camera* camera : {&persp, &ortho}) {
        // The world-to-camera matrix is applied first, so it stands on the right of the product.
        const Mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        for (Vec3 s : {Vec3(400, 300, 0.5f), Vec3(10, 590, 20), Vec3(790, 5, 50)}) {
            const Vec4 clip = viewProjection * Vec4(camera->ScreenToWorldPoint(s), 1.f);
            // Dividing by w brings the view into -1 to 1 on both screen axes. Adding 1 and scaling
            // by half the screen size gives pixels: x = 10 corresponds to -0.975, and 0.025 * 400
            // = 10.
            const Vec3 ndc = Vec3(clip) / clip.w;
            EXPECT_NEAR((ndc.x + 1) * 400, s.x, 1e-2f);
            EXPECT_NEAR((ndc.y + 1) * 300, s.y, 1e-2f);
            // Depth: -1 on the near plane, 1 on the far one.
            const float expectedDepth = s.z == 0.5f ? -1.f : (s.z == 50.f ? 1.f : ndc.z);
            // At depth 20 the expected value is ndc.z itself, so depth is pinned at the near and
            // far planes alone.
            EXPECT_NEAR(ndc.z, expectedDepth, 1e-4f);
        }
    }
}

TEST_F(CameraTest, ARayThroughAPixelStartsOnTheNearPlaneAndCrossesThatPixel) {
    Camera& persp = MakeCamera({5, 5, 5}, {30, 200, 0});
    Camera& ortho = MakeCamera({5, 5, 5}, {30, 200, 0}, Projection::Orthographic);
    for (Camera* camera : {&persp, &ortho}) {
        const Ray ray = camera->ScreenPointToRay({150, 420});
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        ExpectNear(camera->WorldToScreenPoint(ray.origin), {150, 420, camera->nearClipPlane});
        // A point 25 m further along the ray must still cover the same pixel. In perspective that
        // holds just for a ray that spreads out from the camera, in orthographic for one parallel
        // to the view.
        const Vec3 far = camera->WorldToScreenPoint(ray.GetPoint(25.f));
        EXPECT_NEAR(far.x, 150.f, 1e-2f);
        EXPECT_NEAR(far.y, 420.f, 1e-2f);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    Camera& eye = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(eye.aspect(), 800.f / 600.f);
    // This is the right edge at depth 10 for the default 60 degree view: the half-height is 10 *
    // tan(30) = 5.77 m, and 4/3 of that is 7.70 m.
    const Vec3 edge{10.f * 4.f / 3.f * std::tan(glm::radians(30.f)), 0, 10};
    EXPECT_NEAR(eye.WorldToScreenPoint(edge).x, 800.f, 1e-2f);
    engine.screen() = {1080, 1920};
    EXPECT_FLOAT_EQ(eye.aspect(), 1080.f / 1920.f);
    EXPECT_EQ(eye.pixelWidth(), 1080);
    // The same camera picks up the new screen size without being told: the centre is now at 1920 /
    // 2 = 960.
    EXPECT_NEAR(eye.WorldToScreenPoint({0, 0, 10}).y, 960.f, 1e-2f);
    engine.screen() = {0, 0}; // a minimised window: nothing divides by zero
    EXPECT_FLOAT_EQ(eye.aspect(), 1.f);
    // With a screen of zero size, turning a pixel into a fraction of the screen would be 0 / 0, so
    // the result is checked for NaN.
    const Vec3 w = eye.ScreenToWorldPoint({0, 0, 4});
    EXPECT_FALSE(std::isnan(w.x) || std::isnan(w.y));
}

TEST_F(CameraTest, TheMainCameraIsTheFirstLiveFlaggedOne) {
    auto& cameras = *engine.GetService<CameraService>();
    Camera& plain = MakeCamera({}, {});
    EXPECT_EQ(cameras.main(), nullptr);
    Camera& first = MakeCamera({}, {});
    // The flag is set after the camera is already live, which works because main() reads isMain at
    // each call.
    first.isMain = true;
    Camera& second = MakeCamera({}, {});
    second.isMain = true;
    EXPECT_EQ(cameras.main(), &first);
    first.object().SetActive(false);
    EXPECT_EQ(cameras.main(), &second);
    // Switching off took it out of the list and switching on adds it at the back, so it now comes
    // after the second.
    first.object().SetActive(true);
    EXPECT_EQ(cameras.main(), &second); // became live again after the second
    engine.scene().DestroyImmediate(second.object());
    EXPECT_EQ(cameras.main(), &first);
    EXPECT_THAT(cameras.cameras(), ::testing::ElementsAre(&plain, &first));
}

TEST(Plane, RaycastAheadBehindAndParallel) {
    // The normal of length 2 is scaled to (0, 1, 0), which makes the distance -1. The point at y =
    // 4 is then 4 - 1 = 3 m above the plane.
    const Plane floor = Plane::FromNormalAndPoint({0, 2, 0}, {0, 1, 0}); // y = 1, facing up
    EXPECT_NEAR(floor.GetDistanceToPoint({5, 4, 5}), 3.f, 1e-6f);
    const struct {
        Ray ray;
        bool hit;
        float enter;
    } cases[] = {
        {{{0, 5, 0}, {0, -1, 0}}, true, 4.f},  // down onto it
        {{{0, 5, 0}, {0, 1, 0}}, false, -4.f}, // away: behind the origin
        {{{0, -1, 0}, {0, 1, 0}}, true, 2.f},  // from below
        {{{0, 5, 0}, {1, 0, 0}}, false, 0.f},  // parallel
    };
    for (const auto& c : cases) {
        // Starting from 99 shows that Raycast writes enter on a miss too.
        float enter = 99.f;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
    }
}
