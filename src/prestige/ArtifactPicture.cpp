/*
 * Computes a 12 by 12 picture from an artifact's id, type and rarity alone. One stream of
 * scrambled numbers first decides which cells are solid and then which inner cells are light. The
 * order of the draws is therefore part of the picture: an added, removed or moved call of next()
 * changes what follows it.
 */
#include "prestige/ArtifactPicture.h"

namespace {

using platform::ui::Color;

// A fixed scramble of the id: the same picture on every run and every machine.
uint64_t scramble(uint64_t x) {
    // Unsigned arithmetic wraps on overflow, which the multiplications rely on. Each step can be
    // undone, so different inputs never give the same result.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

struct Palette {
    Color base, light, dark;
};

Palette paletteOf(ArtifactRarity rarity) {
    switch (rarity) {
        case ArtifactRarity::Rare:
            return {{0.22f, 0.52f, 0.78f, 1}, {0.55f, 0.8f, 0.95f, 1}, {0.08f, 0.2f, 0.38f, 1}};
        case ArtifactRarity::Legendary:
            return {{0.9f, 0.68f, 0.16f, 1}, {1.0f, 0.9f, 0.5f, 1}, {0.45f, 0.18f, 0.42f, 1}};
        case ArtifactRarity::Common:
        default:
            return {{0.62f, 0.55f, 0.45f, 1}, {0.8f, 0.75f, 0.66f, 1}, {0.3f, 0.26f, 0.22f, 1}};
    }
}

}  // namespace

ArtifactPicture makeArtifactPicture(int32_t id, ArtifactType type, ArtifactRarity rarity) {
    constexpr int n = ArtifactPicture::kSize;
    constexpr int half = n / 2;
    // The lowest bit holds the type, so id 7 starts from 14 as a compressed artifact and from 15
    // as an alien one. The cast to 32 bits first keeps a negative id from spreading into the upper
    // half.
    uint64_t bits = scramble(uint64_t(uint32_t(id)) * 2 + (type == ArtifactType::Alien ? 1 : 0));
    auto next = [&bits] {
        bits = scramble(bits);
        return bits;
    };
    // Which cells are solid: decided for one half (or quarter) and mirrored.
    bool solid[n][n] = {};
    // An alien picture decides all 12 rows of its left half, another type only the top left 6 by 6
    // cells.
    for (int y = 0; y < (type == ArtifactType::Alien ? n : half); ++y)
        for (int x = 0; x < half; ++x) {
            bool on = false;
            if (type == ArtifactType::Alien) {
                const float dx = float(x) - 5.5f, dy = float(y) - 5.5f;
                // A circle around the middle of the grid: cell (0, 5) gives 30.25 + 0.25 = 30.5
                // and is just inside, (0, 4) gives 32.5 and is outside.
                const bool inside = dx * dx + dy * dy <= 30.5f;
                // The two columns next to the middle are always solid inside the circle. Other
                // inside cells are solid in about 7 of 10 cases, and only they use up a number.
                on = inside && (x >= 4 ? true : next() % 10 < 7);
            } else {
                const bool inside = x + y >= 3;  // the corners are cut
                on = inside && (x >= 4 && y >= 4 ? true : next() % 10 < 6);
            }
            solid[y][x] = on;
            solid[y][n - 1 - x] = on;
            if (type != ArtifactType::Alien) {
                solid[n - 1 - y][x] = on;
                solid[n - 1 - y][n - 1 - x] = on;
            }
        }
    const Palette p = paletteOf(rarity);
    ArtifactPicture picture;
    picture.cells.fill(platform::ui::kClear);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The border tests come first, so the neighbours are read only for cells that have all
            // four.
            if (!solid[y][x]) continue;
            // The edge is dark, the inside light or plain.
            const bool edge = x == 0 || y == 0 || x == n - 1 || y == n - 1 || !solid[y][x - 1] ||
                              !solid[y][x + 1] || !solid[y - 1][x] || !solid[y + 1][x];
            picture.cells[size_t(y * n + x)] = edge ? p.dark : next() % 3 == 0 ? p.light : p.base;
        }
    if (type == ArtifactType::Alien) {
        // Columns 4 and 7 mirror each other, and both cells are always solid, so the eyes never
        // float in empty space.
        picture.cells[size_t(5 * n + 4)] = p.dark;
        picture.cells[size_t(5 * n + 7)] = p.dark;
    }
    if (rarity == ArtifactRarity::Legendary) {
        for (int y = half - 1; y <= half; ++y)
            for (int x = half - 1; x <= half; ++x) picture.cells[size_t(y * n + x)] = platform::ui::kWhite;
    }
    return picture;
}
