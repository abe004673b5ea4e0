// One engine frame with the input service, a joystick reader, virtual cameras
// that follow a moving target and the camera brain that blends between them.
// Reports nanoseconds per frame and heap allocations per frame in steady state
// (which must be zero).

#include "testing/AllocationCounter.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"

#include <benchmark/benchmark.h>

namespace {

// Walks with the joystick, as the character does.
class Walker : public platform::Component {
public:
    void FixedUpdate() override {
        const platform::Vec2 d = stick->Direction();
        transform().Translate(platform::Vec3(d.x, 0.f, d.y) * engine().time().fixedDeltaTime);
    }
    platform::Joystick* stick = nullptr;
};

void BM_FrameWithInputAndCameras(benchmark::State& state) {
    platform::Engine engine;
    auto& input = engine.AddService<platform::Input>();
    engine.AddService<platform::CameraService>();
    auto& stick = engine.scene().CreateObject("Joystick").AddComponent<platform::Joystick>();
    auto& player = engine.scene().CreateObject("Player");
    player.AddComponent<Walker>().stick = &stick;
    auto& cameraObject = engine.scene().CreateObject("Main Camera");
    cameraObject.AddComponent<platform::Camera>().isMain = true;
    cameraObject.AddComponent<platform::CameraBrain>().blendTime = 0.5f;
    platform::VirtualCamera* cams[3];
    for (int i = 0; i < 3; ++i) {
        auto& v = engine.scene().CreateObject("Cam").AddComponent<platform::VirtualCamera>();
        v.follow = player.handle();
        v.lookAt = player.handle();
        v.followOffset = {static_cast<float>(i), 8.f, -6.f};
        cams[i] = &v;
    }
    auto* cameras = engine.GetService<platform::CameraService>();
    for (int i = 0; i < 3; ++i)
        engine.RunFrame(1.f / 60.f);

    std::uint64_t frame = 0;
    const std::uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        // Feed the stick, switch cameras now and then, and project a point.
        input.SetJoystick({0.6f, (frame % 120 < 60) ? 0.8f : -0.8f});
        input.SetKey(platform::KeyCode::Space, frame % 2 == 0);
        if (frame % 90 == 0)
            for (int i = 0; i < 3; ++i)
                cams[i]->priority = (i == static_cast<int>(frame / 90 % 3));
        engine.RunFrame(1.f / 60.f);
        benchmark::DoNotOptimize(
            cameras->main()->WorldToScreenPoint(player.transform().position()));
        benchmark::DoNotOptimize(cameras->main()->ViewPlanes());
        ++frame;
    }
    const std::uint64_t allocs = bench::AllocationCount() - allocsBefore;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    if (allocs != 0) state.SkipWithError("the steady-state frame allocated");
}
BENCHMARK(BM_FrameWithInputAndCameras)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
