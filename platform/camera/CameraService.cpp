/*
 * Keeps the live cameras in two lists of unowned pointers, ordered by when they were added, and
 * answers its questions by walking them afresh, so a changed isMain or priority counts at the next
 * call.
 */
#include "platform/camera/CameraService.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"

#include <algorithm>

namespace platform {

Camera* CameraService::main() const {
    for (Camera* c : cameras_)
        if (c->isMain) return c;
    return nullptr;
}

VirtualCamera* CameraService::CurrentVirtualCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras_) {
        // Activation numbers are unique, so ties always resolve: priorities 3 and 3 with
        // activations 1 and 2 give the second.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activation() > best->activation()))
            best = v;
    }
    return best;
}

void CameraService::Add(Camera& camera) {
    cameras_.push_back(&camera);
}

void CameraService::Remove(Camera& camera) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

std::uint64_t CameraService::Add(VirtualCamera& camera) {
    virtualCameras_.push_back(&camera);
    // Numbering starts at 1, leaving 0 to mean not live.
    return nextActivation_++;
}

void CameraService::Remove(VirtualCamera& camera) {
    virtualCameras_.erase(std::remove(virtualCameras_.begin(), virtualCameras_.end(), &camera),
                          virtualCameras_.end());
}

} // namespace platform
