#pragma once
// Marked-up text (bold, colour, line breaks) laid out in lines for drawing, wrapped at a width.
// Layouts are kept per screen object and made again only when what they depend on changes, so a
// frame that shows the same texts costs a comparison per text.
#include <imgui.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Fonts.h"
#include "platform/ui/Object.h"

namespace app {

struct TextPiece {
    ImFont* font = nullptr;
    ImU32 color = 0;
    float x = 0, y = 0;  // from the text's top-left corner
    std::string text;
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    float width = 0, height = 0;  // as laid out
    float naturalWidth = 0;       // the widest line without wrapping
    float pixels = 0;             // font size
    float lineHeight = 0;
    int cutWords = 0;  // words cut because they were wider than a whole line
};

// How far a word may reach past the wrap width and still count as fitting: widths worked out
// as sums and differences of the same numbers land a hair apart.
inline constexpr float kFitSlack = 0.5f;

struct TextStyle {
    Face face = Face::Regular;
    float pixels = 15;
    platform::ui::Color color;
    bool alignRight = false;  // every line ends at the right edge of the widest (numbers in a table)
    bool keepWords = false;   // a word wider than the line is never cut (a button's label)
};

// Lays out `marked` at most `wrapWidth` wide (no wrapping when wrapWidth <= 0).
void layoutText(const FontSet& fonts, const std::string& marked, const TextStyle& style, float wrapWidth,
                TextLayout& out);

class TextCache {
  public:
    // The layout of this object's text; `style` and `wrapWidth` as for layoutText.
    const TextLayout& get(const platform::ui::Object* owner, const FontSet& fonts, const std::string& text,
                          const TextStyle& style, float wrapWidth);
    // The unwrapped width of the text, reusing the layout made for any wrap width.
    float natural(const platform::ui::Object* owner, const FontSet& fonts, const std::string& text,
                  const TextStyle& style);
    // Forgets layouts not asked for in a while; call once per frame.
    void endFrame();
    void clear() { entries_.clear(); }

  private:
    struct Entry;
    bool sameInputs(const Entry& e, const FontSet& fonts, const std::string& text,
                    const TextStyle& style) const;

    struct Entry {
        std::string text;
        TextStyle style;
        float wrap = 0;
        const FontSet* fonts = nullptr;
        float scale = 0;
        TextLayout layout;
        uint64_t used = 0;
    };
    std::unordered_map<const platform::ui::Object*, Entry> entries_;
    uint64_t frame_ = 0;
};

ImU32 toImColor(const platform::ui::Color& c);

}  // namespace app
