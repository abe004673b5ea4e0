#pragma once
// Screenshoter: designer settings for taking screenshots (order 10); it has no
// behaviour in the game build.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/EnumNames.h"

#include <glm/vec2.hpp>

#include <span>
#include <string>
#include <vector>

namespace Corvane {

enum class EScreenTypes { png = 0, jpg = 1, jpeg = 2 };
inline constexpr platform::EnumName<EScreenTypes> kScreenTypeNames[] = {
    {EScreenTypes::png, "png"}, {EScreenTypes::jpg, "jpg"}, {EScreenTypes::jpeg, "jpeg"}};
constexpr std::span<const platform::EnumName<EScreenTypes>> EnumNames(EScreenTypes) {
    return kScreenTypeNames;
}

class Screenshoter : public platform::Component {
public:
    static constexpr int kExecutionOrder = 10;

    std::string screenshotKey;                     // name of the keyboard key
    std::vector<platform::Vec2> targetResolutions; // whole pixels (width, height)
    std::vector<EScreenTypes> screenTypes;
    std::string path;
};

} // namespace Corvane
