#include "app/Accessibility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace app {
namespace {

Look current;

double channel(unsigned byte) {
    static const auto table = [] {
        std::array<double, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table[byte & 0xFF];
}

ImU32 mix(ImU32 from, ImU32 to, double t) {
    auto part = [&](int shift) {
        const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        return ImU32(std::lround(a + (b - a) * t)) << shift;
    };
    return part(IM_COL32_R_SHIFT) | part(IM_COL32_G_SHIFT) | part(IM_COL32_B_SHIFT) |
           (from & (ImU32(0xFF) << IM_COL32_A_SHIFT));
}

// The least mix of `c` toward `target` for which `good` holds; `target` itself when none does.
template <class Good>
ImU32 leastMix(ImU32 c, ImU32 target, Good good) {
    if (good(c)) return c;
    double lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        (good(mix(c, target, mid)) ? hi : lo) = mid;
    }
    // Rounding to bytes can land just short: step on until it holds.
    for (double t = hi; t < 1; t += 1.0 / 256)
        if (good(mix(c, target, t))) return mix(c, target, t);
    return mix(c, target, 1);
}

constexpr ImU32 kBlack = IM_COL32(0, 0, 0, 255);
constexpr ImU32 kWhite = IM_COL32(255, 255, 255, 255);

}  // namespace

ImU32 composite(ImU32 color, ImU32 background) {
    const double a = double((color >> IM_COL32_A_SHIFT) & 0xFF) / 255.0;
    return mix(background | (ImU32(0xFF) << IM_COL32_A_SHIFT), color | (ImU32(0xFF) << IM_COL32_A_SHIFT), a);
}

double relativeLuminance(ImU32 c) {
    return 0.2126 * channel((c >> IM_COL32_R_SHIFT) & 0xFF) +
           0.7152 * channel((c >> IM_COL32_G_SHIFT) & 0xFF) +
           0.0722 * channel((c >> IM_COL32_B_SHIFT) & 0xFF);
}

double contrastRatio(ImU32 a, ImU32 b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ImU32 readableOn(ImU32 text, ImU32 background, double ratio) {
    auto good = [&](ImU32 c) { return contrastRatio(c, background) >= ratio; };
    if (good(text)) return text;
    // Toward black on a light background, toward white on a dark one; the other way only when
    // that way cannot get there.
    const double lb = relativeLuminance(background);
    const bool darker = relativeLuminance(text) <= lb;
    const bool blackReaches = contrastRatio(kBlack, background) >= ratio;
    const bool whiteReaches = contrastRatio(kWhite, background) >= ratio;
    const bool towardBlack = blackReaches && (darker || !whiteReaches);
    if (!blackReaches && !whiteReaches) {
        const ImU32 alpha = ImU32(0xFF) << IM_COL32_A_SHIFT;
        const ImU32 best =
            contrastRatio(kBlack, background) >= contrastRatio(kWhite, background) ? kBlack : kWhite;
        return (best & ~alpha) | (text & alpha);
    }
    return leastMix(text, towardBlack ? kBlack : kWhite, good);
}

ImU32 highContrastFill(ImU32 fill) {
    // Black text stands at 7:1 on a luminance of 0.3 or more, white text at 0.1 or less.
    const double l = relativeLuminance(fill);
    if (l >= 0.3 || l <= 0.1) return fill;
    if (l >= 0.18) return leastMix(fill, kWhite, [](ImU32 c) { return relativeLuminance(c) >= 0.3; });
    return leastMix(fill, kBlack, [](ImU32 c) { return relativeLuminance(c) <= 0.1; });
}

void setLook(const Look& look) {
    current = look;
}

const Look& look() {
    return current;
}

ImU32 lookFill(ImU32 fill) {
    return current.highContrast ? highContrastFill(fill) : fill;
}

namespace {

// A screen holds a few dozen pairs of colours; each is worked out once.
ImU32 readableOnce(ImU32 color, ImU32 background, double ratio) {
    static std::unordered_map<uint64_t, ImU32> known[2];
    auto& table = known[ratio == kHighContrastRatio ? 0 : 1];
    const uint64_t key = uint64_t(color) << 32 | background;
    if (const auto it = table.find(key); it != table.end()) return it->second;
    if (table.size() > 4096) table.clear();
    return table[key] = readableOn(color, background, ratio);
}

constexpr ImU32 kOpaque = ImU32(0xFF) << IM_COL32_A_SHIFT;

}  // namespace

ImU32 lookText(ImU32 text, ImU32 background) {
    if (!current.highContrast) return text;
    return readableOnce(text | kOpaque, background | kOpaque, kHighContrastRatio);
}

ImU32 lookGraphic(ImU32 color, ImU32 background) {
    if (!current.highContrast || (color >> IM_COL32_A_SHIFT) == 0) return color;
    return readableOnce(color | kOpaque, background | kOpaque, kGraphicRatio);
}

BattleColours battleColours() {
    if (current.colourBlindBattle) return {{0.0f, 0.447f, 0.698f, 1}, {0.902f, 0.624f, 0.0f, 1}};
    // The combat record's own sides: white and black.
    return {platform::ui::kWhite, platform::ui::kBlack};
}

}  // namespace app
