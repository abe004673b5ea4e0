#pragma once
// Where a window opens on a display: a phone-shaped window taller than the
// screen would put the interface out of reach, so the asked size shrinks,
// keeping its aspect, until it takes at most a share of the display's usable
// height (the part free of panels and docks), and never wider than the usable
// width either. A size given explicitly by the user is kept as asked.

namespace platform {

struct WindowSize {
    int width = 0, height = 0;
};

// The usable part of the display, in window coordinates.
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The largest size with `wanted`'s aspect no larger than `wanted`, at most
// `heightShare` of `usable`'s height and no wider than it. An empty `usable`
// (the display gave none) keeps `wanted`. Never smaller than 1 x 1.
WindowSize FitToDisplay(WindowSize wanted, DisplayArea usable, float heightShare);

} // namespace platform
