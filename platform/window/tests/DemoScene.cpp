/*
 * Fills a scene with a sun, a ground, primitives and models at fixed places and optional filler
 * models, and supplies the view that looks at them. Build sends its shapes and models through two
 * helpers that create an object, place it and attach one render component. The places and colors
 * that tests sample come from the header's constants, so the scene, the view and the sampled
 * pixels have to change together.
 */
#include "DemoScene.h"

#include "platform/core/Scene.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"

namespace platform::demo {
namespace {

MeshRenderer& Primitive(Scene& scene, const char* name, PrimitiveShape shape, Vec3 position,
                        Vec3 size, Vec4 color) {
    SceneObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    auto& r = o.AddComponent<MeshRenderer>();
    r.shape = shape;
    r.size = size;
    r.color = Color::FromVec4(color);
    return r;
}

void Model(Scene& scene, const char* name, PrimitiveModel model, Vec3 position, float yaw) {
    SceneObject& o = scene.CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles({0.f, yaw, 0.f});
    o.AddComponent<ModelRenderer>().model = model;
}

} // namespace

void Build(Scene& scene, int fillers) {
    SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({50.f, 30.f, 0.f});
    sun.AddComponent<DirectionalLight>();

    Primitive(scene, "Ground", PrimitiveShape::Plane, Vec3(0.f), {40.f, 0.f, 60.f}, kGround);
    Primitive(scene, "RedBox", PrimitiveShape::Box, kRedBoxPosition, Vec3(1.5f), kRed);
    Primitive(scene, "BlueBox", PrimitiveShape::Box, kBlueBoxPosition, Vec3(1.5f), kBlue);
    // The ghost lies three quarters of the way from the eye in View to the blue box's centre: x is
    // 0.75 * 2.5 = 1.875, y is 12 - 0.75 * 11.25 = 3.5625, z is -14 + 0.75 * 16 = -2. Both centres
    // therefore project to the same pixel; moving the eye or the blue box breaks that.
    Primitive(scene, "Ghost", PrimitiveShape::Box, kGhostPosition, Vec3(1.f),
              {1.f, 1.f, 1.f, kGhostAlpha});
    // From the ball to the player, the centre height is half the object's height, which rests it
    // on the ground at y = 0: 0.6 of 1.2, 1 of 2, 0.75 of 1.5, 0.9 of 1.8.
    Primitive(scene, "Ball", PrimitiveShape::Sphere, {0.f, 0.6f, 0.5f}, Vec3(1.2f),
              {0.95f, 0.8f, 0.1f, 1.f});
    Primitive(scene, "Post", PrimitiveShape::Cylinder, {-3.5f, 1.f, -1.f}, {0.6f, 2.f, 0.6f},
              {0.6f, 0.3f, 0.8f, 1.f});
    Primitive(scene, "Marker", PrimitiveShape::Cone, {0.f, 0.75f, -2.f}, {1.f, 1.5f, 1.f},
              {1.f, 0.5f, 0.1f, 1.f});
    Primitive(scene, "Player", PrimitiveShape::Capsule, {1.f, 0.9f, -3.f}, {0.6f, 1.8f, 0.6f},
              {0.2f, 0.8f, 0.9f, 1.f});
    Model(scene, "Tree", PrimitiveModel::Tree, {-4.f, 0.f, 6.f}, 0.f);
    Model(scene, "House", PrimitiveModel::House, {4.f, 0.f, 7.f}, 20.f);
    Model(scene, "Rock", PrimitiveModel::Rock, {-1.f, 0.f, 5.f}, 0.f);
    Model(scene, "Wheat", PrimitiveModel::WheatTuft, {1.f, 0.f, 4.f}, 0.f);

    const PrimitiveModel kinds[] = {PrimitiveModel::Tree, PrimitiveModel::Rock,
                                    PrimitiveModel::WheatTuft};
    // Rows of seven, 3 apart, run from x = -9 to 9 and start at z = 10, behind the house at 7.
    // Filler 8 gets x = -6, z = 13, the wheat model and a yaw of 296 degrees. Zero or a negative
    // count adds none.
    for (int i = 0; i < fillers; ++i) {
        const float x = -9.f + 3.f * static_cast<float>(i % 7);
        const float z = 10.f + 3.f * static_cast<float>(i / 7);
        Model(scene, "Filler", kinds[i % 3], {x, 0.f, z}, 37.f * i);
    }
}

// From eye to target is 12 down and 16 ahead, a distance of 20, so the view looks down by about 37
// degrees.
LookAtViewSource View() {
    LookAtViewSource v;
    v.eye = {0.f, 12.f, -14.f};
    v.target = {0.f, 0.f, 2.f};
    v.fieldOfView = 50.f;
    return v;
}

} // namespace platform::demo
