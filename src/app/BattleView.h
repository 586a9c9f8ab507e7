#pragma once
// The drifter battle as the window draws it: the 310 × 150 field scaled into its place in the
// combat panel, the ships of both sides as small squares outlined in a contrasting grey (so black
// drifters show on the dark field), and each explosion as a flash with four fragments flying to
// its corners. The field's node is laid out and painted with the rest; the ships go over it.
#include <imgui.h>

#include <cstdint>

#include "app/TreeLayout.h"

class CombatManager;
class GameController;

namespace app {

// Draws the battle of `combat` over its field, laid out at `field`.
void drawBattle(ImDrawList* list, const Node& field, const CombatManager& combat, float scale);
// What moves on the field while it is shown, folded into one number: the window draws a frame
// when it changes. 0 while no field is shown.
uint64_t battleLook(const GameController* g);

}  // namespace app
