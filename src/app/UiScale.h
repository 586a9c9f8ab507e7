#pragma once
// The size of text and controls, as a percentage: the player's choice, else the display's DPI.
#include <optional>

namespace app {

// 96 DPI is 100 %; unknown DPI (0 or less) is 100 %. Rounded to 5 % steps, kept within 75-200 %.
int scalePercentForDpi(float dpi);
int clampScalePercent(int percent);
// The command line wins over the setting (0 = follow the display), which wins over the DPI.
int effectiveScalePercent(std::optional<int> commandLine, int setting, float dpi);

}  // namespace app
