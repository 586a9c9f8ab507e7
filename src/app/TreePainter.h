#pragma once
// Draws laid-out nodes with ImGui's draw lists: panel backgrounds, buttons in their usable,
// unusable and pressed looks, drop-downs, sliders, chips and texts with their mark-up.
#include <imgui.h>

#include <vector>

#include "app/TreeLayout.h"

namespace app {

// Draws nodes [first, last) into `list`; nodes outside their clip are skipped.
void paintNodes(ImDrawList* list, const std::vector<Node>& nodes, size_t first, size_t last, float scale);
void paintText(ImDrawList* list, const TextLayout& text, float x, float y);

}  // namespace app
