#pragma once
// The frame of one of the window's own views (help, settings, saves, the error report): a window
// in the middle of the game's, as wide as the view likes or as the game's window allows, as tall
// as what it holds or as the window allows, and scrolling beyond. The keys and the wheel that
// scroll reach it through a scroll request. Text in it breaks between words only, as the
// screen's does, at the width the view has.
#include <imgui.h>

#include <string>
#include <string_view>

#include "app/Fonts.h"
#include "app/TreeLayout.h"

namespace app {

// Where the open view was drawn in the last frame: the layout dump lists it as "View:<title>".
struct ViewPlace {
    std::string title;
    Rect rect;
    bool shown = false;
};

class ViewWindow {
  public:
    // Begins the window. `scroll` (pixels, down) is applied and cleared; `place` is written.
    ViewWindow(const char* title, const FontSet& fonts, float width, float height, float preferredWidth,
               float& scroll, ViewPlace& place);
    ~ViewWindow();
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    // The width inside the window, between its margins.
    float width() const { return width_; }

  private:
    float width_ = 0;
};

// Starts a window already placed by the caller (full-screen views): applies the scroll request
// and records the place. Call right after ImGui::Begin.
void takeScroll(float& scroll, ViewPlace& place, const char* title);

// `text` wrapped at the width left on the line (or at `width`), between words only; bold with
// Face::Bold.
void viewText(const FontSet& fonts, std::string_view text, Face face = Face::Regular, float indent = 0,
              float width = 0);
// The size `text` takes wrapped at `width`.
ImVec2 tipSize(const FontSet& fonts, std::string_view text, float width);
// A check box whose label wraps like the view's text; a click on the label also ticks it.
bool checkbox(const FontSet& fonts, const char* label, bool* value);
// A radio button with a label that wraps; true when it was chosen now.
bool radio(const FontSet& fonts, const char* label, bool chosen);
// Puts the next item, `itemWidth` wide, on the same line when it still fits there.
void sameLineIfFits(float itemWidth);
// The width a button with `label` takes.
float buttonWidth(const char* label);

}  // namespace app
