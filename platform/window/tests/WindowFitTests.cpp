// The window's size on a display: shrunk to fit, aspect kept, limits held.

#include "platform/window/WindowFit.h"

#include <gtest/gtest.h>

using platform::DisplayArea;
using platform::FitToDisplay;
using platform::WindowSize;

// Each row gives a wanted size, a usable area and the expected fit, with height limited to 0.9 of
// the usable height and width to all of it. At 1050 high the limit is 945, and 720 * 945 / 1280 =
// 531.6 is cut to 531.
TEST(WindowFit, ShrinksToTheShareOfTheUsableHeightKeepingTheAspect) {
    struct Case {
        const char* what;
        WindowSize wanted;
        DisplayArea usable;
        WindowSize fitted;
    };
    // clang-format off
    const Case cases[] = {
        {"fits already",              {720, 1280}, {0, 0, 1920, 1600}, {720, 1280}},
        {"a 1080 p display",          {720, 1280}, {0, 0, 1920, 1050}, {531, 945}},
        {"exactly 90 %",              {720, 1280}, {0, 0, 1920, 1423}, {720, 1280}},
        {"narrow before short",       {720, 1280}, {0, 0, 600, 2000},  {600, 1066}},
        {"no usable area: as asked",  {720, 1280}, {0, 0, 0, 0},       {720, 1280}},
        {"a tiny display, not zero",  {720, 1280}, {0, 0, 1, 1},       {1, 1}},
        {"landscape under a limit",   {1280, 720}, {0, 0, 1280, 700},  {1120, 630}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const WindowSize got = FitToDisplay(c.wanted, c.usable, 0.9f);
        EXPECT_EQ(got.width, c.fitted.width) << c.what;
        EXPECT_EQ(got.height, c.fitted.height) << c.what;
        // The rows with no area or a 1 x 1 one are left out: their expected sizes exceed the
        // limit, as int(1 * 0.9) is 0 while the fitted height stays 1.
        if (c.usable.height > 1) {
            EXPECT_LE(got.height, int(c.usable.height * 0.9f) + 0) << c.what;
            EXPECT_LE(got.width, c.usable.width) << c.what;
        }
    }
}
