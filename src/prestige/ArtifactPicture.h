#pragma once
// The picture of an artifact, made from its id, type and rarity: a small square of coloured
// cells. A compressed artifact is angular and mirrored both ways, an alien one round and
// mirrored left to right with two eyes; the rarity gives the colours (grey bronze, sea blue, gold
// with a spark). The id decides the rest, so no two pictures of a kind are alike.
#include <array>
#include <cstdint>

#include "platform/ui/Color.h"
#include "prestige/ArtifactCatalogue.h"

struct ArtifactPicture {
    static constexpr int kSize = 12;
    std::array<platform::ui::Color, kSize * kSize> cells;  // row by row from the top; alpha 0: empty
    const platform::ui::Color& at(int x, int y) const { return cells[size_t(y * kSize + x)]; }
    bool filled(int x, int y) const { return x >= 0 && y >= 0 && x < kSize && y < kSize && at(x, y).a > 0; }
};

ArtifactPicture makeArtifactPicture(int32_t id, ArtifactType type, ArtifactRarity rarity);
