/*
 * Writes camera components to JSON fields through the registry and reads them back, to show that
 * the registered names, types and limits work in both directions. The fixture joins a registry, a
 * scene and a path resolver in one FieldContext, which the reads and writes share. A second test
 * reads hand-written JSON, including a value that must be refused.
 */
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraRegistration.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectPath.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The resolver is built from the engine's scene, so engine has to be declared before it. ctx keeps
// pointers to the registry and the resolver, which are members of the same fixture.
class CameraRegistrationTest : public ::testing::Test {
protected:
    CameraRegistrationTest() : resolver(engine.scene()) {
        engine.AddService<CameraService>();
        RegisterCameraComponents(registry);
        ctx.registry = &registry;
        ctx.objects = &resolver;
    }
    // Writes every field of `from` and reads them into a fresh component of its class.
    template <class T> T& RoundTrip(const T& from, const char* className) {
        const ClassInfo* info = registry.Find(className);
        EXPECT_NE(info, nullptr) << className;
        // Looking up by name and by component must lead to the same class entry.
        EXPECT_EQ(registry.ClassOf(from), info);
        const Json fields = info->WriteFields(from, ctx);
        T& to = engine.scene().CreateObject("Copy").AddComponent<T>();
        EXPECT_TRUE(info->ReadFields(to, fields, ctx)) << ctx.error();
        return to;
    }

    Engine engine;
    ComponentRegistry registry;
    ScenePathResolver resolver;
    FieldContext ctx;
};

} // namespace

TEST_F(CameraRegistrationTest, EveryDesignerFieldRoundTripsByItsName) {
    EXPECT_TRUE(registry.CheckComplete().empty());

    Camera& camera = engine.scene().CreateObject("Main Camera").AddComponent<Camera>();
    camera.projection = Projection::Orthographic;
    camera.fieldOfView = 41.f;
    camera.orthographicSize = 12.5f;
    camera.nearClipPlane = 0.1f;
    // Must stay above nearClipPlane, or the registered check would refuse the read.
    camera.farClipPlane = 300.f;
    camera.isMain = true;
    const Camera& cameraCopy = RoundTrip(camera, "Camera");
    EXPECT_EQ(cameraCopy.projection, Projection::Orthographic);
    EXPECT_EQ(cameraCopy.fieldOfView, 41.f);
    EXPECT_EQ(cameraCopy.orthographicSize, 12.5f);
    // Exact equality is meant: a float such as 0.1f has to come through JSON without losing a bit.
    EXPECT_EQ(cameraCopy.nearClipPlane, 0.1f);
    EXPECT_EQ(cameraCopy.farClipPlane, 300.f);
    EXPECT_TRUE(cameraCopy.isMain);

    auto& player = engine.scene().CreateObject("Player");
    auto& center = engine.scene().CreateObject("Car").transform();
    auto& centerObject = engine.scene().CreateObject("CameraCenter", &center);
    VirtualCamera& v = engine.scene().CreateObject("Player Cam").AddComponent<VirtualCamera>();
    // These values all differ from the class defaults, so a field that was not carried over would
    // show in the copy.
    v.priority = 7;
    v.follow = player.handle();
    v.followOffset = {0, 9, -7};
    v.lookAt = centerObject.handle();
    v.lookAtOffset = {0, 1.5f, 0};
    const VirtualCamera& vCopy = RoundTrip(v, "VirtualCamera");
    EXPECT_EQ(vCopy.priority, 7);
    // A handle has to lead back to the very same object, not to an equal one.
    EXPECT_EQ(vCopy.follow.get(), &player);
    EXPECT_EQ(vCopy.followOffset, Vec3(0, 9, -7));
    EXPECT_EQ(vCopy.lookAt.get(), &centerObject);
    EXPECT_EQ(vCopy.lookAtOffset, Vec3(0, 1.5f, 0));

    CameraBrain& brain = camera.object().AddComponent<CameraBrain>();
    brain.blendTime = 1.25f;
    brain.unscaledTime = true;
    const CameraBrain& brainCopy = RoundTrip(brain, "CameraBrain");
    EXPECT_EQ(brainCopy.blendTime, 1.25f);
    EXPECT_TRUE(brainCopy.unscaledTime);
}

TEST_F(CameraRegistrationTest, AHandWrittenCameraReadsAndABadProjectionIsRefused) {
    Camera& camera = engine.scene().CreateObject("Cam").AddComponent<Camera>();
    const ClassInfo& info = *registry.Find("Camera");
    ASSERT_TRUE(info.ReadFields(
        camera, Json::parse(R"({"projection": "Orthographic", "orthographicSize": 3})"), ctx))
        << ctx.error();
    EXPECT_TRUE(camera.orthographic());
    EXPECT_EQ(camera.fieldOfView, 60.f); // left out: the engine default stays

    EXPECT_FALSE(info.ReadFields(camera, Json::parse(R"({"projection": "Fisheye"})"), ctx));
    // The error has to name the field at fault, so that whoever wrote the scene can find it.
    EXPECT_NE(ctx.error().find("projection"), std::string::npos) << ctx.error();
    // The refused read leaves the earlier projection in place.
    EXPECT_TRUE(camera.orthographic());
}
