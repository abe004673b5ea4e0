#pragma once
// The buy-zone field as a test fixture.

#include "BuyZoneField.h"

#include <gtest/gtest.h>

namespace game::testing {

struct BuyZoneWorld : BuyZoneField, ::testing::Test {};

} // namespace game::testing
