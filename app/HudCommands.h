#pragma once
// Driver command that reads where the interface's elements are on the screen,
// for the layout checks of window tests:
//
//   {"cmd":"hud","paths":[P, ...]}
//       -> {"ok":true,"screen":[W,H],"elements":[{"path":P,"shown":B,"rect":[x,y,w,h]},...]}
//
// An element's rect is the bounding box, in screen pixels (origin bottom-left),
// of the images and labels under it that are drawn now (enabled, on an object
// active in the scene, not fully transparent); `shown` is false and `rect` null
// when none is, or the path names no object. Stretching containers (a
// full-screen panel's root) count for what they draw, not for their span.

namespace app {

class Driver;

void AddHudCommands(Driver& driver);

} // namespace app
