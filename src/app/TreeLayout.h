#pragma once
// Lays out a subtree of the screen model in window pixels: stacked containers downward, rows side
// by side (wrapping when the width runs out), free children at their own positions. Text is
// measured with the real fonts, so a container is as tall as what it shows. The result is a list
// of nodes in drawing order (a parent before its children), which the painter draws and the
// pointer is tested against.
#include <vector>

#include "app/Fonts.h"
#include "app/TextLayout.h"
#include "platform/ui/Object.h"

namespace app {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    float right() const { return x + w; }
    float bottom() const { return y + h; }
};

struct Node {
    platform::ui::Object* object = nullptr;
    Rect rect;
    Rect clip;                         // drawn and touched only inside this
    int parent = -1;                   // index of the parent's node
    int end = 0;                       // one past the last node of this subtree
    const TextLayout* text = nullptr;  // the object's own text, if it shows one
    Rect content;                      // where the own text (or drop-down label) goes
    bool background = false;           // the object's image is the background of its children
    bool unpainted = false;            // laid out and touched, but not drawn (a blink's dark moment)
};

// Rows of a stack whose parts stand in columns, as a table (the payoff grid): a row with fewer
// parts than the others fills the last columns.
using TableRows = std::vector<const platform::ui::Object*>;

// A table whose header is a row of texts and whose body holds its cells row by row (the
// holdings): each column as wide as its widest cell, chosen columns right-aligned.
struct GridTable {
    const platform::ui::Object* header = nullptr;
    const platform::ui::Object* body = nullptr;
    size_t columns = 0;
    unsigned rightAligned = 0;  // bit k: column k
};

struct LayoutContext {
    const FontSet& fonts;
    TextCache& texts;
    std::vector<Node>& nodes;
    float scale = 1;
    const std::vector<TableRows>* tables = nullptr;
    const std::vector<GridTable>* grids = nullptr;
};

class TreeLayout {
  public:
    explicit TreeLayout(LayoutContext context) : c_(context) {}

    // Places `object` (and what is visible under it) with its top-left at (x, y) and `width`
    // pixels wide. Returns the height it takes; 0 for an object that is not drawn.
    float place(platform::ui::Object& object, float x, float y, float width, int parent, const Rect& clip,
                bool evenHidden = false);
    // The width the object would like: its text unwrapped, its own preferred width, or its row.
    float naturalWidth(platform::ui::Object& object);
    // The height `object` would take at `width`, laid out even while hidden; nothing is kept.
    float measure(platform::ui::Object& object, float width);
    // Moves every node of the subtree that starts at node `first` by (dx, dy).
    void shift(int first, float dx, float dy);
    // Draws `object` with `text` in place of its own, at `sizeFactor` times its font size, until
    // told otherwise (null): a counter too long for its line in a shorter form.
    void substitute(const platform::ui::Object* object, const std::string* text, float sizeFactor = 1) {
        substituted_ = object;
        substitute_ = text;
        substituteSize_ = sizeFactor;
    }

    // Look constants, in layout units.
    static constexpr float kButtonPadX = 8;
    static constexpr float kButtonPadY = 4;
    static constexpr float kPanelInset = 6;
    static constexpr float kMinButtonHeight = 26;
    static constexpr float kSliderWidth = 220;
    static constexpr float kDropdownArrow = 18;
    static constexpr float kRadioSize = 12;
    static constexpr float kTableGap = 12;

  private:
    bool hasOwnContent(const platform::ui::Object& o) const;
    TextStyle styleOf(const platform::ui::Object& o) const;
    const std::string& labelOf(const platform::ui::Object& o) const;
    float ownNaturalWidth(platform::ui::Object& o);
    // The object's own text, dropdown, slider or button face at (x, y), at most `width` wide.
    Rect placeOwn(Node& node, float x, float y, float width);
    float placeStacked(platform::ui::Object& o, int self, float x, float y, float width);
    float placeFlow(platform::ui::Object& o, int self, float x, float y, float width, float startX);
    float placeFlowInside(platform::ui::Object& o, int self, float x, float y, float width);
    float placeFree(platform::ui::Object& o, int self, float x, float y, float width);
    bool freeChildrenFlow(const platform::ui::Object& o) const;
    const TableRows* tableOf(const platform::ui::Object& row) const;
    float placeTableRow(platform::ui::Object& row, const TableRows& table, int parent, float x, float y,
                        float width);
    const GridTable* gridOf(const platform::ui::Object& part) const;
    // The columns' widths in `width`, and the gap between them.
    std::vector<float> gridWidths(const GridTable& table, float width, float& gap);
    float placeGridPart(platform::ui::Object& part, const GridTable& table, int parent, float x, float y,
                        float width);

    LayoutContext c_;
    const platform::ui::Object* substituted_ = nullptr;
    const std::string* substitute_ = nullptr;
    float substituteSize_ = 1;
    bool alignRight_ = false;             // while a right-aligned table cell is placed
    const GridTable* gridFor_ = nullptr;  // the table whose columns these are, at this width
    float gridWidth_ = 0, gridGap_ = 0;
    std::vector<float> gridColumns_;
};

}  // namespace app
