#pragma once
// CameraType: which virtual camera a CameraController entry stands for.

#include "platform/scene/EnumNames.h"

#include <span>

namespace game {

enum class CameraType {
    DefaultCamera = 0, // follows the walking player
    CarCamera = 1,     // follows the car being driven
    Helper = 2,        // shows the helpers during the tutorial
};

inline constexpr platform::EnumName<CameraType> kCameraTypeNames[] = {
    {CameraType::DefaultCamera, "DefaultCamera"},
    {CameraType::CarCamera, "CarCamera"},
    {CameraType::Helper, "Helper"}};

constexpr std::span<const platform::EnumName<CameraType>> EnumNames(CameraType) {
    return kCameraTypeNames;
}

} // namespace game
