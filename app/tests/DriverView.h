#pragma once
// Where a window test's screenshot shows a world point: the main camera at the
// pose a driver `object` reply gave (position, rotation as x, y, z, w), with the
// scenes' 50-degree view, in a 720 x 1280 picture (origin bottom-left).

#include "platform/core/Math.h"
#include "platform/render/RenderView.h"

#include <nlohmann/json.hpp>

namespace app::test {

inline constexpr int kShotWidth = 720, kShotHeight = 1280; // the window's default size

inline platform::Vec3 JsonVec3(const nlohmann::json& j) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

inline platform::Vec3 Project(const nlohmann::json& camera, platform::Vec3 world) {
    using namespace platform;
    const Vec3 eye = JsonVec3(camera["position"]);
    const nlohmann::json& r = camera["rotation"];
    const Quat q(r[3].get<float>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>());
    RenderView view;
    view.view = render::LookAtView(eye, eye + q * math::Forward(), q * math::Up());
    view.projection = render::Perspective(50.f, float(kShotWidth) / kShotHeight, 0.3f, 1000.f);
    return render::WorldToScreen(view, world, kShotWidth, kShotHeight);
}

} // namespace app::test
