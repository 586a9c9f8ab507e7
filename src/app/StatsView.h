#pragma once
// The statistics view: a graph over game time of each value the game has reached, for the last ten
// minutes, the last hour or the whole game, with the axes in the game's own number words. Drawn
// as one ImGui window over the whole screen.
#include <imgui.h>

#include <string>

#include "app/Fonts.h"
#include "app/ViewWindow.h"
#include "stats/History.h"

namespace app {

// A value as the statistics write it: the game's scale words above 999, two decimals for a
// fraction, and "$" before money.
std::string statValueText(double value, std::string_view unit);
// A span of game time in the game's words: "1 hour 5 minutes", "12 minutes 30 seconds", "45 seconds".
std::string gameTimeText(double seconds);

class StatsView {
  public:
    // Draws the view over width × height; answers false when the player closed it.
    bool draw(const stats::History* history, const FontSet& fonts, float width, float height, float& scroll,
              ViewPlace& place);

    stats::History::Range range = stats::History::Range::LastTenMinutes;
    bool logarithmic = false;

  private:
    void graph(ImDrawList* list, const stats::Tier& tier, stats::Series s, ImVec2 at, ImVec2 size,
               const FontSet& fonts);
};

}  // namespace app
