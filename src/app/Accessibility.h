#pragma once
// What the accessibility settings change in the drawing: high contrast (every text drawn at a
// contrast of at least 7:1 on what lies under it), and the two colours of a battle's sides.
// Reduced motion lives with the timed sequences (platform::setReducedMotion).
// [SECTION] index: contrast / the look in force / battle colours
#include <imgui.h>

#include "platform/ui/Color.h"

namespace app {

// [SECTION] contrast, as the web's accessibility guidelines measure it
inline constexpr double kHighContrastRatio = 7.0;
inline constexpr double kGraphicRatio = 3.0;  // for a graphic that must be made out
// `color` laid over the opaque `background` at its own alpha: what the eye gets.
ImU32 composite(ImU32 color, ImU32 background);
// The relative luminance of an sRGB colour, 0 (black) to 1 (white); alpha is not counted.
double relativeLuminance(ImU32 color);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double contrastRatio(ImU32 a, ImU32 b);
// The text colour, made darker or lighter in its own hue just enough to stand at `ratio` on
// `background`; unchanged when it already does.
ImU32 readableOn(ImU32 text, ImU32 background, double ratio = kHighContrastRatio);
// A fill pushed out of the middle greys, on which neither black nor white text reaches 7:1.
ImU32 highContrastFill(ImU32 fill);

// [SECTION] the look in force, set by the window from its settings
struct Look {
    bool highContrast = false;
    bool colourBlindBattle = false;
};
void setLook(const Look& look);
const Look& look();
// A fill and a text colour as the look draws them: themselves unless high contrast is on. Under
// it a text is opaque (a translucent text could not keep 7:1 on every background) and readable.
ImU32 lookFill(ImU32 fill);
ImU32 lookText(ImU32 text, ImU32 background);
// A graphic's colour (a cell of an artifact's picture) as the look draws it: at 3:1 under high
// contrast.
ImU32 lookGraphic(ImU32 color, ImU32 background);

// [SECTION] battle colours: what the battle view draws the two sides in
struct BattleColours {
    platform::ui::Color probes;    // the player's side
    platform::ui::Color drifters;  // the other side
};
// The game's own, or blue and orange, which differ in lightness too and which no common colour
// blindness confuses.
BattleColours battleColours();

}  // namespace app
