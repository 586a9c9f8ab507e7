#pragma once
// DejaVu Sans and Sans Bold in the few sizes the screen uses, rebuilt when the UI scale changes.
#include <string>
#include <vector>

struct ImFont;

namespace app {

struct FontSet {
    ImFont* regular = nullptr;  // texts of screen objects
    ImFont* bold = nullptr;     // <b> mark-up, project titles, button labels
    ImFont* heading = nullptr;  // column headings
    ImFont* counter = nullptr;  // the clip counter
    ImFont* small = nullptr;    // hints and the warning mark
    float scale = 1;
};

// Base pixel sizes at 100 %; screen objects use 15 px text.
constexpr float kTextSize = 15;
constexpr float kHeadingSize = 19;
constexpr float kCounterSize = 28;
constexpr float kSmallSize = 12;

class Fonts {
  public:
    // Reads both files. False with *error naming the file that is missing or unusable.
    bool load(const std::string& regularPath, const std::string& boldPath, std::string* error);
    // Fills ImGui's font atlas at `scale` (1 = 100 %). The caller rebuilds the GL texture.
    FontSet build(float scale);

  private:
    std::vector<unsigned char> regular_, bold_;
};

}  // namespace app
