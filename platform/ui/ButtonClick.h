#pragma once
// Clicking a button by the path of its object ("Canvas/Panel/Buy"), for the
// headless driver and tests.

#include "platform/ui/Button.h"

#include <string_view>

namespace platform {

class Scene;

// Finds the object at `path` (see Scene::Find) and clicks its Button. The
// result says whether the listeners ran and, when not, why, naming the path.
ClickResult ClickButton(Scene& scene, std::string_view path);

} // namespace platform
