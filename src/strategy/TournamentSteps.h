#pragma once
// Steps of a tournament shared by its files; the operations themselves are the controller's.
class GameController;
namespace platform::ui {
class Object;
}

namespace tournament {

// A control's usable state (buttons, and the strategy drop-down through its button part).
void setUsable(platform::ui::Object* e, bool usable);
// Writes the grid's four cells, the horizontal player's payoff first.
void showGridTexts(GameController& g);
// Draws a label pair and writes it to both players' labels.
void drawChoiceLabels(GameController& g);
// Writes label pair `i` to both players' labels, drawing nothing.
void nameChoices(GameController& g, int i);
// Ranks the pool, works out second and third place, and declares the result for the pick.
void finish(GameController& g);

}  // namespace tournament
