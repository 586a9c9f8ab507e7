#include "app/TreeLayout.h"

#include <algorithm>

#include "view/Blink.h"
#include "view/WorldObject.h"

namespace app {
namespace {

using platform::ui::Arrangement;
using platform::ui::Object;

constexpr platform::ui::Color kUnusableText{0.4f, 0.4f, 0.4f, 1};
constexpr float kRuleStretch = 288;  // an image this wide (in units) is a rule across its column

bool isControl(const Object& o) {
    return o.hasButton || o.hasDropdown || o.hasSlider;
}

// The dot a button holds while it is the chosen one of a pair (the sound's On and Off): drawn as
// the button's chosen look, not as a dot beside its label.
bool isChoiceMark(const Object& o) {
    return o.hasImage && !o.hasText && o.parent() && o.parent()->hasButton &&
           o.image.sprite == "radio_filled";
}

// The part a running blink hides for a moment, which keeps its place meanwhile; or null.
const Object* blinkedOut(const Object& o) {
    const Blink* blink = o.get<Blink>();
    return blink && blink->blinking && !blink->hypnoBlink ? blink->thingToFlash : nullptr;
}

bool anyVisibleChild(const Object& o) {
    bool hidden = false;  // a part that a blink may have hidden for a moment
    for (const Object* c : o.children()) {
        if (c->visible && !c->neverDrawn && !isChoiceMark(*c)) return true;
        hidden |= !c->visible;
    }
    return hidden && blinkedOut(o) != nullptr;
}

const std::string kEmpty;

bool namesEntry(const platform::ui::Dropdown& d) {
    return d.value() >= 0 && d.value() < int(d.options.size());
}

// A label that ends in a space ("Processors: ") is followed by its number without a further gap.
bool endsInSpace(const Object& o) {
    if (!o.hasText || o.hasDropdown) return false;
    const std::string& t = o.text.str();
    return !t.empty() && (t.back() == ' ' || t.ends_with("\u00A0"));
}

// The room after an object's own content in a row, before what follows it: the row's gap, or
// nothing after a label's own space (a button's label then loses its right padding too).
float gapAfterOwn(const Object& o, float spacing, float scale) {
    if (!endsInSpace(o)) return spacing;
    // A button's own width has padding on both sides of the label. Taking one padding back starts
    // the next part right where the label's text ends.
    return o.hasButton ? -TreeLayout::kButtonPadX * scale : 0;
}

// A labelled value whose value has not been written yet ("Creativity: " before creativity runs)
// is not drawn until it has one.
bool waitsForValue(const Object& o) {
    // Holds for a row that is its own master, with a label and a separate number, no button, and
    // an empty number text. placeStacked() then skips the row, its spacing included.
    if (o.arrangement != Arrangement::Row) return false;
    const WorldObject* w = o.get<WorldObject>();
    return w && w->masterObject == &o && w->myLabel && w->myNumber && w->myNumber != w->myLabel &&
           !w->myButton && w->myNumber->hasText && w->myNumber->text.empty();
}

}  // namespace

bool TreeLayout::hasOwnContent(const Object& o) const {
    return o.hasDropdown || o.hasSlider || o.hasButton || (o.hasText && !o.text.empty());
}

TextStyle TreeLayout::styleOf(const Object& o) const {
    TextStyle style;
    style.face = faceForName(o.text.font, false);
    style.pixels = std::max(6.0f, o.text.fontSize) * c_.scale;
    if (&o == substituted_) style.pixels *= substituteSize_;
    style.color = o.text.color;
    style.alignRight = alignRight_;
    style.keepWords = o.hasButton || o.hasDropdown;
    if ((o.hasButton && !o.button.usable) || (o.hasDropdown && !o.dropdown.usable)) {
        // The unusable look: grey text (the model may already have greyed it).
        style.color = kUnusableText.withAlpha(o.text.color.a);
    }
    if (o.hasDropdown)
        style.color = o.dropdown.usable && namesEntry(o.dropdown) ? platform::ui::kBlack : kUnusableText;
    return style;
}

const std::string& TreeLayout::labelOf(const Object& o) const {
    if (&o == substituted_ && substitute_) return *substitute_;
    if (o.hasDropdown) {
        const auto& options = o.dropdown.options;
        // A value that names no entry shows the caption the game gives it, greyed.
        return namesEntry(o.dropdown) ? options[size_t(o.dropdown.value())] : o.dropdown.caption;
    }
    return o.hasText ? o.text.str() : kEmpty;
}

float TreeLayout::ownNaturalWidth(Object& o) {
    const float s = c_.scale;
    if (o.hasSlider) return kSliderWidth * s;
    if (o.hasImage && o.image.sprite == "radio_filled" && !o.hasText) return kRadioSize * s;
    float w = 0;
    const std::string& label = labelOf(o);
    if (!label.empty()) w = c_.texts.natural(&o, c_.fonts, label, styleOf(o));
    if (o.hasDropdown) {
        // All options are measured, not just the chosen one, so the control keeps its width when
        // the choice changes. The caption counts through w.
        float widest = 0;
        for (const auto& option : o.dropdown.options) {
            ImFont* f = c_.fonts.pick(faceForName(o.text.font, false), o.text.fontSize * s);
            if (f)
                widest =
                    std::max(widest, f->CalcTextSizeA(o.text.fontSize * s, FLT_MAX, 0, option.c_str()).x);
        }
        return std::max(widest, w) + (2 * kButtonPadX + kDropdownArrow) * s;
    }
    // The same condition as in placeOwn(), which leaves this padding around the label; a button
    // with neither label nor image takes its width from what it holds.
    if (o.hasButton && (!label.empty() || o.hasImage)) w += 2 * kButtonPadX * s;
    return w;
}

// Visible children that all sit at the origin would cover one another, so such a container is laid
// out as a row. One visible child with an offset is enough to keep the free placement.
bool TreeLayout::freeChildrenFlow(const Object& o) const {
    for (const Object* c : o.children())
        if (c->visible && (c->position.x != 0 || c->position.y != 0)) return false;
    return true;
}

float TreeLayout::naturalWidth(Object& o) {
    if (!o.visible || o.neverDrawn || isChoiceMark(o)) return 0;
    const float s = c_.scale;
    if (o.preferredWidth > 0) return o.preferredWidth * s;
    const float own = hasOwnContent(o) ? ownNaturalWidth(o) : 0;
    if (!anyVisibleChild(o)) return own;
    const float spacing = o.spacing * s;
    const bool flow =
        o.arrangement == Arrangement::Row || (o.arrangement == Arrangement::Free && freeChildrenFlow(o));
    float w = 0;
    if (flow) {
        w = own;
        float gap = own > 0 ? gapAfterOwn(o, spacing, s) : 0;
        for (Object* c : o.children()) {
            if (!c->visible || c->neverDrawn) continue;
            w += gap + naturalWidth(*c);
            gap = endsInSpace(*c) ? 0 : spacing;
        }
        if (o.hasButton) w += kButtonPadX * s;  // room after what the button holds
        if (o.hasImage && !o.hasButton) w += 2 * kPanelInset * s;
    } else if (o.arrangement == Arrangement::Stacked) {
        w = own;
        for (Object* c : o.children()) w = std::max(w, naturalWidth(*c));
        if (o.hasImage) w += 2 * kPanelInset * s;
    } else {
        w = own;
        for (Object* c : o.children())
            if (c->visible && !c->neverDrawn) w = std::max(w, c->position.x * s + naturalWidth(*c));
    }
    return w;
}

// Moves a node with all its descendants, which follow it without a break up to end. That index
// must be final, so call this after the node's own placement has returned. The clip rectangle
// stays where it is.
void TreeLayout::shift(int first, float dx, float dy) {
    const int end = c_.nodes[size_t(first)].end;
    for (int i = first; i < end; ++i) {
        Node& n = c_.nodes[size_t(i)];
        n.rect.x += dx;
        n.rect.y += dy;
        n.content.x += dx;
        n.content.y += dy;
    }
}

Rect TreeLayout::placeOwn(Node& node, float x, float y, float width) {
    Object& o = *node.object;
    const float s = c_.scale;
    const float minControl = std::max(o.preferredHeight, kMinButtonHeight) * s;
    if (o.hasSlider) {
        node.content = {x, y, width, minControl};
        return node.content;
    }
    const std::string& label = labelOf(o);
    if (o.hasDropdown) {
        const float padX = kButtonPadX * s;
        const TextLayout& t = c_.texts.get(&o, c_.fonts, label, styleOf(o),
                                           std::max(1.0f, width - 2 * padX - kDropdownArrow * s));
        node.text = &t;
        const float h = std::max(minControl, t.height + 2 * kButtonPadY * s);
        node.content = {x + padX, y + (h - t.height) / 2, t.width, t.height};
        return {x, y, width, h};
    }
    if (o.hasButton && (!label.empty() || o.hasImage)) {
        const float padX = kButtonPadX * s;
        const TextLayout* t = nullptr;
        if (!label.empty())
            t = &c_.texts.get(&o, c_.fonts, label, styleOf(o), std::max(1.0f, width - 2 * padX));
        node.text = t;
        const float th = t ? t->height : 0;
        const float h = std::max(minControl, th + 2 * kButtonPadY * s);
        const float tw = t ? t->width : 0;
        // A word of the label is never cut: a button too narrow for it grows around it.
        if (tw + 2 * padX > width) {
            width = tw + 2 * padX;
            node.rect.w = std::max(node.rect.w, width);
        }
        // One line sits in the middle of the button; a longer label reads from the left.
        const bool oneLine = !t || t->height <= t->lineHeight;
        node.content = {x + (oneLine ? std::max(padX, (width - tw) / 2) : padX), y + (h - th) / 2, tw, th};
        return {x, y, width, h};
    }
    if (o.hasText && !label.empty()) {
        const TextLayout& t = c_.texts.get(&o, c_.fonts, label, styleOf(o), std::max(1.0f, width));
        node.text = &t;
        const float h = std::max(o.preferredHeight * s, t.height);
        // A single line sits in the middle of its row.
        node.content = {x, y + std::max(0.0f, (h - t.height) / 2), t.width, t.height};
        return {x, y, t.width, h};
    }
    node.content = {x, y, 0, 0};
    if (o.hasImage && o.image.sprite == "radio_filled") return {x, y, kRadioSize * s, kRadioSize * s};
    return {x, y, 0, o.preferredHeight * s};
}

// A trial placement: the nodes it appends are cut off again and the height is kept. evenHidden
// lets the hidden object itself through, while its hidden children are still left out.
float TreeLayout::measure(Object& o, float width) {
    const size_t keep = c_.nodes.size();
    const float h = place(o, 0, 0, width, -1, Rect{}, true);
    c_.nodes.resize(keep);
    return h;
}

float TreeLayout::place(Object& o, float x, float y, float width, int parent, const Rect& clip,
                        bool evenHidden) {
    if ((!o.visible && !evenHidden) || o.neverDrawn || isChoiceMark(o)) return 0;
    const int self = int(c_.nodes.size());
    c_.nodes.push_back(Node{&o, {x, y, width, 0}, clip, parent, self + 1, nullptr, {}, false});
    const float s = c_.scale;
    float h = 0;
    if (!anyVisibleChild(o)) {
        const Rect own = placeOwn(c_.nodes[size_t(self)], x, y, width);
        h = std::max({o.preferredHeight * s, own.h, width * o.heightPerWidth});
    } else {
        c_.nodes[size_t(self)].background = o.hasImage && !o.hasButton;
        switch (o.arrangement) {
            case Arrangement::Stacked:
                h = placeStacked(o, self, x, y, width);
                break;
            case Arrangement::Row:
                h = placeFlow(o, self, x, y, width, 0);
                break;
            case Arrangement::Free:
                h = freeChildrenFlow(o) ? placeFlow(o, self, x, y, width, 0)
                                        : placeFree(o, self, x, y, width);
                break;
        }
        h = std::max(h, o.preferredHeight * s);
    }
    Node& node = c_.nodes[size_t(self)];
    node.rect.h = h;
    node.end = int(c_.nodes.size());
    return h;
}

float TreeLayout::placeStacked(Object& o, int self, float x, float y, float width) {
    const float s = c_.scale;
    const float inset = o.hasImage && !o.hasButton ? kPanelInset * s : 0;
    const float inner = std::max(1.0f, width - 2 * inset);
    float cy = y + o.padding * s;
    int placed = 0;
    if (hasOwnContent(o)) {
        const Rect own = placeOwn(c_.nodes[size_t(self)], x + inset, cy, inner);
        cy += own.h;
        ++placed;
    }
    // A blinking part keeps its place while it is hidden, so what stands below does not jump.
    const Object* flashed = blinkedOut(o);
    for (Object* c : o.children()) {
        if (c->neverDrawn || (!c->visible && c != flashed) || waitsForValue(*c)) continue;
        if (placed > 0) cy += o.spacing * s;
        // Controls keep their own width; everything else takes the whole column.
        float w = inner;
        // A button of several lines (a project box) is as wide as the column.
        const bool lines = c->hasButton && c->hasText && c->text.str().find('\n') != std::string::npos;
        if ((isControl(*c) && !lines) || (c->preferredWidth > 0 && c->children().empty()))
            w = std::min(inner, c->visible ? naturalWidth(*c) : ownNaturalWidth(*c));
        if (const TableRows* table = c->visible ? tableOf(*c) : nullptr)
            cy += placeTableRow(*c, *table, self, x + inset, cy, inner);
        else if (const GridTable* grid = c->visible ? gridOf(*c) : nullptr)
            cy += placeGridPart(*c, *grid, self, x + inset, cy, inner);
        else if (c->visible)
            cy += place(*c, x + inset, cy, w, self, c_.nodes[size_t(self)].clip);
        else {
            // Blinked out for a moment: not drawn, but a click on it still lands (a project box
            // flashing in after a load takes its click as a shown one does).
            const size_t first = c_.nodes.size();
            cy += place(*c, x + inset, cy, w, self, c_.nodes[size_t(self)].clip, true);
            for (size_t i = first; i < c_.nodes.size(); ++i) c_.nodes[i].unpainted = true;
        }
        ++placed;
    }
    return cy - y + o.padding * s;
}

float TreeLayout::placeFlow(Object& o, int self, float x, float y, float width, float) {
    const float s = c_.scale;
    if (c_.nodes[size_t(self)].background) {
        // A coloured row (a cell of the payoff grid) keeps its parts off its edges.
        const float inset = kPanelInset * s;
        return placeFlowInside(o, self, x + inset, y, std::max(1.0f, width - 2 * inset));
    }
    return placeFlowInside(o, self, x, y, width);
}

float TreeLayout::placeFlowInside(Object& o, int self, float x, float y, float width) {
    const float s = c_.scale;
    float spacing = o.spacing * s;
    const Rect clip = c_.nodes[size_t(self)].clip;
    {
        // A row a little too wide closes up its gaps before it breaks onto a second line.
        float sum = hasOwnContent(o) ? ownNaturalWidth(o) : 0;
        bool any = sum > 0, spaced = any && endsInSpace(o);
        int gaps = 0;
        for (Object* c : o.children())
            if (c->visible && !c->neverDrawn) {
                sum += naturalWidth(*c);
                gaps += any && !spaced;
                any = true;
                spaced = endsInSpace(*c);
            }
        if (gaps > 0 && sum + spacing * float(gaps) > width && sum <= width)
            spacing = (width - sum) / float(gaps);
    }
    struct Item {
        int first;  // -1: the object's own content
        float h;
    };
    std::vector<Item> line;
    float lineX = 0, lineY = y, lineH = 0, used = 0;
    auto finishLine = [&] {
        for (const Item& item : line) {
            const float dy = (lineH - item.h) / 2;
            if (dy <= 0) continue;
            if (item.first < 0)
                c_.nodes[size_t(self)].content.y += dy;
            else
                shift(item.first, 0, dy);
        }
        line.clear();
    };
    if (hasOwnContent(o)) {
        const float w = std::min(width, ownNaturalWidth(o));
        const Rect own = placeOwn(c_.nodes[size_t(self)], x, y, w);
        // A button's own label reads from its left, before what the button holds.
        if (o.hasButton) c_.nodes[size_t(self)].content.x = x + kButtonPadX * s;
        line.push_back({-1, own.h});
        lineX = w + gapAfterOwn(o, spacing, s);
        lineH = own.h;
        used = w;
    }
    for (Object* c : o.children()) {
        if (!c->visible || c->neverDrawn) continue;
        const float natural = naturalWidth(*c);
        if (lineX > 0 && lineX + natural > width + kFitSlack) {
            finishLine();
            lineY += lineH + spacing;
            lineX = 0;
            lineH = 0;
        }
        // What fits within a hair gets its whole natural width, so its label does not wrap.
        const float w = lineX + natural <= width + kFitSlack ? natural : std::max(0.0f, width - lineX);
        const int first = int(c_.nodes.size());
        const float h = place(*c, x + lineX, lineY, w, self, clip);
        if (int(c_.nodes.size()) > first) line.push_back({first, h});
        used = std::max(used, lineX + w);
        lineX += w + (endsInSpace(*c) ? 0 : spacing);
        lineH = std::max(lineH, h);
    }
    finishLine();
    // A control grows around what it holds; a plain row keeps the width it was given.
    if (isControl(o)) c_.nodes[size_t(self)].rect.w = used + (o.hasButton ? kButtonPadX * s : 0);
    if (c_.nodes[size_t(self)].background) {
        // The row's box fits what it holds, with the same room on both sides.
        Node& node = c_.nodes[size_t(self)];
        node.rect.x = x - kPanelInset * s;
        node.rect.w = std::min(node.rect.w, used + 2 * kPanelInset * s);
    }
    return lineY + lineH - y;
}

const TableRows* TreeLayout::tableOf(const Object& row) const {
    if (!c_.tables) return nullptr;
    for (const TableRows& t : *c_.tables)
        if (std::find(t.begin(), t.end(), &row) != t.end()) return &t;
    return nullptr;
}

// Column widths are worked out from all visible rows of the table on each call, so rows placed
// separately agree on them. The row must be visible and belong to the table, or it could have more
// parts than there are columns.
float TreeLayout::placeTableRow(Object& row, const TableRows& table, int parent, float x, float y,
                                float width) {
    const float s = c_.scale;
    auto parts = [](const Object& r) {
        std::vector<Object*> v;
        for (Object* c : r.children())
            if (c->visible && !c->neverDrawn) v.push_back(c);
        return v;
    };
    // Column widths over every row of the table.
    size_t columns = 0;
    for (const Object* r : table)
        if (r->visible) columns = std::max(columns, parts(*r).size());
    std::vector<float> widths(columns, 0);
    for (const Object* r : table) {
        if (!r->visible) continue;
        const auto v = parts(*r);
        for (size_t k = 0; k < v.size(); ++k) {
            // Short rows line up on the right: with 3 columns, a row of two parts fills columns 1
            // and 2 and leaves column 0 empty.
            const size_t j = k + columns - v.size();
            widths[j] = std::max(widths[j], naturalWidth(*v[k]));
        }
    }
    const float gap = std::max(row.spacing, 4.0f) * s;
    const int self = int(c_.nodes.size());
    const Rect clip = c_.nodes[size_t(parent)].clip;
    c_.nodes.push_back(Node{&row, {x, y, width, 0}, clip, parent, self + 1, nullptr, {}, false});
    const auto v = parts(row);
    float h = 0;
    std::vector<std::pair<int, float>> placed;
    for (size_t k = 0; k < v.size(); ++k) {
        const size_t j = k + columns - v.size();
        float cx = x;
        for (size_t i = 0; i < j; ++i) cx += widths[i] + gap;
        const int first = int(c_.nodes.size());
        const float ch = place(*v[k], cx, y, widths[j], self, clip);
        if (int(c_.nodes.size()) > first) {
            // A cell fills its column, its parts in the middle.
            Node& cell = c_.nodes[size_t(first)];
            // The cell's box was shrunk to its contents. The shift centres them along with the
            // box, and after that the box is stretched over the column: 60 in 80 moves the parts
            // by 10.
            if (cell.background && cell.rect.w < widths[j]) {
                const float dx = (widths[j] - cell.rect.w) / 2;
                shift(first, dx, 0);
                cell.rect.x = cx;
                cell.rect.w = widths[j];
            }
            placed.push_back({first, ch});
        }
        h = std::max(h, ch);
    }
    // The row's height is known after its last cell, so lower cells are centred in a second pass.
    for (auto& [first, ch] : placed)
        if (ch < h) shift(first, 0, (h - ch) / 2);
    h = std::max(h, row.preferredHeight * s);
    c_.nodes[size_t(self)].rect.h = h;
    c_.nodes[size_t(self)].end = int(c_.nodes.size());
    return h;
}

const GridTable* TreeLayout::gridOf(const Object& part) const {
    if (!c_.grids) return nullptr;
    for (const GridTable& t : *c_.grids)
        if (t.header == &part || t.body == &part) return &t;
    return nullptr;
}

namespace {

// The cells of a table part, row by row: the header is one row, the body `columns` cells a row.
std::vector<std::vector<Object*>> gridRows(const Object& part, const GridTable& table) {
    std::vector<std::vector<Object*>> rows;
    const size_t perRow = &part == table.header ? std::max<size_t>(1, part.children().size()) : table.columns;
    // Hidden cells are kept in the count, so those behind them stay in their columns. Seven body
    // cells in 3 columns give rows of 3, 3 and 1.
    for (Object* c : part.children()) {
        if (rows.empty() || rows.back().size() == perRow) rows.emplace_back();
        rows.back().push_back(c);
    }
    return rows;
}

}  // namespace

std::vector<float> TreeLayout::gridWidths(const GridTable& table, float width, float& gap) {
    const float s = c_.scale;
    const size_t n = table.columns;
    // What each column would like (its widest cell) and what it must have (its title).
    std::vector<float> widths(n, 0), least(n, 0);
    for (const Object* part : {table.header, table.body}) {
        if (!part || !part->visible) continue;
        for (const auto& row : gridRows(*part, table))
            for (size_t k = 0; k < row.size() && k < n; ++k) {
                if (!row[k]->visible) continue;
                // Measured with the alignment it will be placed with: the text cache compares
                // styles, so a different one would make the text be laid out twice.
                alignRight_ = (table.rightAligned >> k & 1u) != 0;
                const float w = naturalWidth(*row[k]);
                alignRight_ = false;
                widths[k] = std::max(widths[k], w);
                if (part == table.header) least[k] = w;
            }
    }
    if (n == 0) return widths;
    float sum = 0;
    for (float w : widths) sum += w;
    // The gaps take what room there is, from a narrow gap up to three normal ones.
    const float gaps = float(std::max<size_t>(1, n - 1));
    gap = std::clamp((width - sum) / gaps, kTableGap * s / 4, 3 * kTableGap * s);
    const float room = std::max(0.0f, width - gap * float(n - 1));
    if (sum <= room) return widths;
    // Too wide: the widest columns give way alike, down to the width of their titles, their
    // cells breaking onto more lines. Nothing reaches into the next column.
    float titles = 0;
    for (float w : least) titles += w;
    if (titles > room) std::fill(least.begin(), least.end(), 0.0f);  // even the titles must break
    // Caps a column at the level: one narrower than it keeps its width, and none goes below its
    // title. least stays at or under widths, as clamp requires, because titles count in both.
    auto fitted = [&](float level, size_t k) { return std::clamp(level, least[k], widths[k]); };
    // Halves in on the level at which the columns just fill the room. Widths of 300, 200 and 50 in
    // a room of 400, with no titles to protect, settle at about 175, 175 and 50.
    float lo = 0, hi = *std::max_element(widths.begin(), widths.end());
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) / 2;
        float total = 0;
        for (size_t k = 0; k < n; ++k) total += fitted(mid, k);
        (total > room ? hi : lo) = mid;
    }
    // lo is the side that was found to fit, so the columns do not outgrow the room.
    for (size_t k = 0; k < n; ++k) widths[k] = fitted(lo, k);
    return widths;
}

float TreeLayout::placeGridPart(Object& part, const GridTable& table, int parent, float x, float y,
                                float width) {
    const float s = c_.scale;
    // The header and the body of a table share their columns: worked out once a frame.
    if (gridFor_ != &table || gridWidth_ != width) {
        // The key is the table's address and the width, so edits to its cells go unseen while both
        // stay the same.
        gridColumns_ = gridWidths(table, width, gridGap_);
        gridFor_ = &table;
        gridWidth_ = width;
    }
    const std::vector<float>& widths = gridColumns_;
    const float gap = gridGap_;
    const int self = int(c_.nodes.size());
    const Rect clip = c_.nodes[size_t(parent)].clip;
    c_.nodes.push_back(Node{&part, {x, y, width, 0}, clip, parent, self + 1, nullptr, {}, false});
    float rowY = y;
    for (const auto& row : gridRows(part, table)) {
        float cx = x, rowH = 0;
        for (size_t k = 0; k < row.size() && k < widths.size(); ++k) {
            const int first = int(c_.nodes.size());
            alignRight_ = (table.rightAligned >> k & 1u) != 0;
            const float h = place(*row[k], cx, rowY, widths[k], self, clip);
            alignRight_ = false;
            if (int(c_.nodes.size()) > first && (table.rightAligned >> k & 1u)) {
                Node& cell = c_.nodes[size_t(first)];
                // A text of 50 in a column of 80 moves right by 30; a cell with no text of its own
                // stays where it is.
                if (cell.text) cell.content.x += widths[k] - cell.text->width;
            }
            rowH = std::max(rowH, h);
            cx += widths[k] + gap;
        }
        rowY += rowH;
    }
    const float h = std::max(rowY - y, part.preferredHeight * s);
    c_.nodes[size_t(self)].rect.h = h;
    c_.nodes[size_t(self)].end = int(c_.nodes.size());
    return h;
}

float TreeLayout::placeFree(Object& o, int self, float x, float y, float width) {
    const float s = c_.scale;
    const Rect clip = c_.nodes[size_t(self)].clip;
    // Starts at 0, so children placed wholly above the object do not make its height negative.
    float bottom = 0;
    if (hasOwnContent(o)) bottom = placeOwn(c_.nodes[size_t(self)], x, y, width).h;
    for (Object* c : o.children()) {
        if (!c->visible || c->neverDrawn) continue;
        const float cx = x + c->position.x * s;
        const float cy = y - c->position.y * s;  // the model's y runs up
        const float room = std::max(0.0f, x + width - cx);
        // A child other than a rule that starts at or past the right edge has no room left; it
        // keeps its own width instead of being squeezed to 0.
        float w;
        if (c->hasImage && c->children().empty() && c->preferredWidth >= kRuleStretch)
            w = room;
        else
            w = std::min(c->preferredWidth > 0 ? c->preferredWidth * s : naturalWidth(*c),
                         room > 0 ? room : 1e9f);
        const float h = place(*c, cx, cy, w, self, clip);
        bottom = std::max(bottom, cy + h - y);
    }
    return bottom;
}

}  // namespace app
