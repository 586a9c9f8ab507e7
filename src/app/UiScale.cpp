/*
 * Takes the interface size from the first source that gives one, and every result but the fallback
 * of 100 passes through the same clamp.
 */
#include "app/UiScale.h"

#include <algorithm>
#include <cmath>

#include "app/CommandLine.h"

namespace app {

int clampScalePercent(int percent) {
    return std::clamp(percent, kMinScalePercent, kMaxScalePercent);
}

int scalePercentForDpi(float dpi) {
    if (!(dpi > 0) || !std::isfinite(dpi)) return 100;
    const double percent = std::round(dpi / 96.0 * 100.0 / 5.0) * 5.0;
    // Bounding the double first keeps the cast to int defined for a huge DPI. 110 DPI gives 114.6,
    // hence 115.
    return clampScalePercent(int(std::clamp(percent, 0.0, 1000.0)));
}

int effectiveScalePercent(std::optional<int> commandLine, int setting, float dpi) {
    if (commandLine) return clampScalePercent(*commandLine);
    if (setting > 0) return clampScalePercent(setting);
    return scalePercentForDpi(dpi);
}

}  // namespace app
