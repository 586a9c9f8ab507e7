#pragma once
// What the player would see of the screen model, folded into one number. The window draws a frame
// only when this differs from what it drew (or input came), so a screen at rest costs a walk of
// its shown objects instead of a drawing.
#include <cstdint>

#include "platform/ui/Object.h"

namespace app {

// Every part of the shown objects that drawing reads: the tree, the layout, the texts (by their
// count of changes), the looks of buttons and images, sliders and drop-downs. A hidden subtree
// and the holding area count as nothing but their flags.
uint64_t lookOf(const platform::ui::Object& root);

// The same in three parts: the texts' words, the images' transparency, and all the rest. A frame
// whose only changes are in the first two shows new numbers or a slow fade (the quantum chips'
// waves), and nothing moves.
struct Look {
    uint64_t shape = 0, texts = 0, fades = 0;
    bool operator==(const Look&) const = default;
};
Look looksOf(const platform::ui::Object& root);

}  // namespace app
