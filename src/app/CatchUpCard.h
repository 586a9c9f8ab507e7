#pragma once
// The card shown while the game makes up the time it was away (a browser's hidden tab): how far
// it has come. Drawn over the game, in the panels' look.
#include "app/Fonts.h"

namespace app {

void drawCatchUpCard(double progress, const FontSet& fonts, float width, float height);

}  // namespace app
