#pragma once

namespace platform::ui {

// A colour with opacity, each part from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kClear{1, 1, 1, 0};

}  // namespace platform::ui
