#pragma once
// CameraService: knows every live camera and virtual camera of the engine, and
// answers which camera is the main one and which virtual camera is showing.
//
// Cameras and virtual cameras add themselves when they become live (OnEnable) and
// leave when they stop being live (OnDisable, which also runs before removal), so
// the lists never hold a removed component. The questions below walk these short
// lists and allocate nothing.
//
//     engine.AddService<CameraService>();   // before the first camera wakes

#include "platform/core/EngineService.h"

#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class ScreenKeepOut;
class VirtualCamera;

class CameraService : public EngineService {
public:
    // The main camera: the live camera with `isMain` set that became live first;
    // nullptr when there is none.
    Camera* main() const;

    // The virtual camera the main camera shows: the live one with the highest
    // priority; among equal priorities, the one that became live last. nullptr
    // when no virtual camera is live.
    VirtualCamera* CurrentVirtualCamera() const;

    // Live cameras and virtual cameras, in the order they became live.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }

    // The part of the screen markers keep out of (the player's figure): the live
    // ScreenKeepOut that became live last; nullptr when there is none.
    ScreenKeepOut* keepOut() const { return keepOut_; }

    // --- Called by the components themselves.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    // Returns the activation number of the virtual camera (higher = more recent).
    std::uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void SetKeepOut(ScreenKeepOut* keepOut) { keepOut_ = keepOut; }
    // Forgets `keepOut` if it is the one known (a later one stays).
    void ClearKeepOut(const ScreenKeepOut* keepOut) {
        if (keepOut_ == keepOut) keepOut_ = nullptr;
    }

private:
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::uint64_t nextActivation_ = 1;
    ScreenKeepOut* keepOut_ = nullptr;
};

} // namespace platform
