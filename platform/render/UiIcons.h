#pragma once
// Small icons drawn from flat shapes, for pictures named "icon:<name>" (so an
// interface needs no picture files): coin, log, stone, wheat, heart, star, axe, house.
// Each icon has its own colours, multiplied by the image's color.

#include "platform/core/Math.h"

#include <string_view>

namespace platform {

class UiDrawList;

// Draws the icon named by `picture` ("icon:coin") centred at `centre`, fitting
// a square of side `size` pixels. False (nothing drawn) for a picture that is
// not a known icon.
bool DrawIcon(std::string_view picture, Vec2 centre, float size, Vec4 tint, UiDrawList& out);

} // namespace platform
