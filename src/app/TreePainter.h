#pragma once
// Draws laid-out nodes with ImGui's draw lists: panel backgrounds, buttons in their usable,
// unusable, hovered and pressed looks, drop-downs, sliders, chips and texts with their mark-up.
#include <imgui.h>

#include <vector>

#include "app/TreeLayout.h"

namespace app {

// Draws nodes [first, last) into `list`; nodes outside their clip are skipped. `hot` is the
// button or drop-down under the pointer, drawn lit.
void paintNodes(ImDrawList* list, const std::vector<Node>& nodes, size_t first, size_t last, float scale,
                const platform::ui::Object* hot = nullptr);
// What a pointer can use here: a usable button that shows itself, drop-down or slider.
bool clickable(const platform::ui::Object& o);
// `background`, when given, is what the text lies on: high contrast makes the text readable on it.
// `cutAt`, when given, is where the glyphs are cut instead of the list's clip (a text to be turned).
void paintText(ImDrawList* list, const TextLayout& text, float x, float y, ImU32 background = 0,
               const ImVec4* cutAt = nullptr);
// Under high contrast (or while recording is on, in any look), the colour of every text piece
// painted since the last pass from the first node, with the fill it lies on: for checking contrast.
struct TextOnFill {
    ImU32 text, fill;
};
const std::vector<TextOnFill>& paintedTexts();
// The same for the cells of artifact pictures, which must be made out on their tiles.
const std::vector<TextOnFill>& paintedShapes();
void recordPaintedTexts(bool on);

}  // namespace app
