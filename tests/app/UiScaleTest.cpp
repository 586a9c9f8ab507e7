/*
 * Checks how the interface scale follows from the display's DPI, and which source wins when
 * several give one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/UiScale.h"

namespace app {
namespace {

TEST(UiScale, FollowsTheDisplayWithinItsRange) {
    struct Case {
        float dpi;
        int percent;
    };
    // 96 dpi is 100%. Results go in steps of 5 from 75 to 200: 100 dpi is 104.2%, giving 105.
    const Case cases[] = {
        {96, 100},
        {144, 150},
        {192, 200},
        {288, 200},
        {48, 75},
        {72, 75},
        {120, 125},
        {100, 105},
        {0, 100},
        {-5, 100},
        {std::numeric_limits<float>::quiet_NaN(), 100},
        {std::numeric_limits<float>::infinity(), 100},
    };
    for (const Case& c : cases) EXPECT_EQ(scalePercentForDpi(c.dpi), c.percent) << c.dpi;
}

TEST(UiScale, CommandLineThenSettingThenDisplay) {
    EXPECT_EQ(effectiveScalePercent(150, 125, 192), 150);
    EXPECT_EQ(effectiveScalePercent(std::nullopt, 125, 192), 125);
    // A setting of 0 leaves the choice to the display.
    EXPECT_EQ(effectiveScalePercent(std::nullopt, 0, 192), 200);
    EXPECT_EQ(effectiveScalePercent(std::nullopt, 0, 0), 100);
    EXPECT_EQ(effectiveScalePercent(std::nullopt, 500, 96), 200);
}

}  // namespace
}  // namespace app
