#include "app/ScreenView.h"

#include <imgui.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "app/BattleView.h"
#include "app/CostlyActions.h"
#include "app/TreePainter.h"
#include "core/GameController.h"
#include "format/Notation.h"
#include "platform/Engine.h"
#include "platform/ui/Screen.h"
#include "prestige/PrestigeMap.h"
#include "space/CombatManager.h"
#include "view/GameScreen.h"
#include "view/ScreenPanels.h"

namespace app {
namespace {

using platform::ui::Object;

constexpr float kMargin = 12;        // around the screen's parts, in layout units
constexpr float kColumnGap = 16;     // between columns
constexpr float kColumnWidth = 290;  // the least width of a column side by side
constexpr float kMaxWideColumn = 400;
constexpr float kMaxNarrowColumn = 560;
constexpr float kBarPad = 8;
constexpr float kDragStart = 6;  // pointer travel before a press becomes a drag
constexpr float kWheelStep = 48;
constexpr float kMenuWidth = 300;
constexpr float kOptionHeight = 24;
constexpr float kMostBand = 0.3f;  // of the window's height, for the log band
constexpr float kHistoryWidth = 720;
constexpr float kNoticeWidth = 720;
constexpr float kMostNotices = 0.45f;  // of the window's height

const ImU32 kPage = IM_COL32(255, 255, 255, 255);
const ImU32 kBand = IM_COL32(0, 0, 0, 255);

bool isKnownFixed(const std::string& name) {
    using namespace screen_names;
    return name == kClipCounter || name == kMakePaperclip || name == kMessageLog || name == kScrollArea ||
           name == kMenuButton;
}

}  // namespace

std::vector<int> ScreenView::chooseGroups(const std::vector<float>& heights, int count,
                                          const std::vector<int>& previous) {
    // The game's columns, in order, fill `count` columns on screen: each takes one or more of
    // them, one below another, so that the tallest is as short as it can be. A grouping that is
    // almost as good as the best stays, so the screen does not jump as a project comes and goes.
    const size_t n = heights.size();
    auto tallest = [&](const std::vector<int>& groups) {
        std::vector<float> sum(size_t(count), 0);
        for (size_t i = 0; i < n; ++i) sum[size_t(groups[i])] += heights[i];
        return *std::max_element(sum.begin(), sum.end());
    };
    std::vector<int> best, groups(n, 0);
    float bestH = 0;
    // A new group may start at any game column but the first: try every choice of count - 1 starts.
    for (unsigned starts = 0; starts < (1u << (n > 0 ? n - 1 : 0)); ++starts) {
        if (std::popcount(starts) != std::min(count - 1, int(n) - 1)) continue;
        int g = 0;
        for (size_t i = 0; i < n; ++i) {
            if (i > 0 && (starts >> (i - 1) & 1u)) ++g;
            groups[i] = g;
        }
        const float h = tallest(groups);
        if (best.empty() || h < bestH) {
            best = groups;
            bestH = h;
        }
    }
    if (previous.size() == n && !previous.empty() && previous.back() == best.back() &&
        tallest(previous) <= bestH * 1.1f)
        return previous;
    return best;
}

// [SECTION] drawing --------------------------------------------------------------------------------

void ScreenView::draw(platform::Engine& engine, const FontSet& fonts, float width, float height) {
    fonts_ = &fonts;
    scale_ = fonts.scale;
    now_ = ImGui::GetTime();
    width_ = width;
    height_ = height;
    nodes_.clear();
    screen_ = engine.find<platform::ui::Screen>();
    history_.keepIn(engine.prefs());
    history_.follow(GameController::game());
    // The end of the game, seen before this frame is laid out so that what it adds is in it.
    if (GameController* g = GameController::game(); g && projectsSeen_)
        ending_.update(*g, *projectsSeen_, engine.notices());
    notices_.sync(engine.notices());
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    const Rect full{0, 0, width, height};
    tables_.clear();
    grids_.clear();
    if (GameController* g = GameController::game()) {
        // The payoff grid: its choice labels over two rows of cells.
        auto parentOf = [](const Object* o) -> const Object* { return o ? o->parent() : nullptr; };
        const Object* header = parentOf(g->hLabelaElement);
        const Object* rowA = parentOf(g->payoffCellAAElement);
        const Object* rowB = parentOf(g->payoffCellBAElement);
        if (header && rowA && rowB) tables_.push_back({header, rowA, rowB});
        // The holdings: symbols to the left, the four numbers to the right of their columns.
        const Object* body = g->stockSymbolElements.empty() ? nullptr : parentOf(g->stockSymbolElements[0]);
        const Object* panel = parentOf(body);
        if (const Object* head = panel ? panel->child(panels::kStockHeader) : nullptr)
            grids_.push_back({head, body, panels::kStockColumns, 0b11110});
    }
    TreeLayout layout({fonts, texts_, nodes_, scale_, &tables_, &grids_});
    scrollFirst_ = scrollLast_ = 0;
    menuFirst_ = questionFirst_ = size_t(-1);
    if (screen_) {
        Object& root = screen_->root();
        if (root.child(screen_names::kScrollArea))
            layoutGameScreen(root, layout, width, height);
        else
            layoutPlainScreen(root, layout, width, height);
    } else {
        list->AddRectFilled({0, 0}, {width, height}, kBand);
    }

    liveObjects_.clear();
    for (const Node& n : nodes_) liveObjects_.push_back(n.object);
    std::sort(liveObjects_.begin(), liveObjects_.end());
    valid_ = true;
    if (ringShown_ && focused_ && !live(focused_)) {
        // The focused control went away (a project bought): the ring goes to what took its place.
        const std::vector<Object*> order = focusOrder();
        focused_ = order.empty() ? nullptr : order[std::min(focusIndex_, order.size() - 1)];
    }
    if (openDropdown_ && (!live(openDropdown_) || !openDropdown_->dropdown.usable)) openDropdown_ = nullptr;
    if (!openDropdown_) listChoice_ = -1;
    // What the pointer is over, lit, with a hand for a pointer.
    hot_ = nullptr;
    if (inside_ && !openDropdown_)
        for (int i = hitTest(px_, py_); i >= 0 && !hot_; i = nodes_[size_t(i)].parent)
            if (clickable(*nodes_[size_t(i)].object)) hot_ = nodes_[size_t(i)].object;
    ImGui::SetMouseCursor(hot_ ? ImGuiMouseCursor_Hand : ImGuiMouseCursor_Arrow);
    noteFreshControl();

    if (screen_ && screen_->root().child(screen_names::kScrollArea)) {
        list->AddRectFilled({0, 0}, {width, height}, kPage);
        list->AddRectFilled({barRect_.x, barRect_.y}, {barRect_.right(), barRect_.bottom()}, kBand);
    }
    // The columns, then a battle's ships over its field, then what stands over the columns.
    const size_t asked = std::min(questionFirst_, nodes_.size());
    const size_t menu = std::min(menuFirst_, asked);
    const size_t columnsEnd = std::min(scrollLast_, menu);
    paintNodes(list, nodes_, 0, columnsEnd, scale_, hot_);
    // From the probes' dismantling on, the field stays empty: no battle is fought there any more.
    if (const GameController* g = GameController::game(); g && g->combat && g->dismantle < 1)
        if (const Node* field = nodeOf(g->combat->battleBack)) drawBattle(list, *field, *g->combat, scale_);
    paintNodes(list, nodes_, columnsEnd, menu, scale_, hot_);
    // The menu, and a question over all, each float over the screen, which is dimmed behind
    // them (a tap there only closes the menu); a shadow and a frame set them apart.
    auto floating = [&](size_t first, size_t end, size_t panel) {
        list->AddRectFilled({0, 0}, {width, height}, IM_COL32(0, 0, 0, 110));
        const Rect& m = nodes_[panel].rect;
        const float s = scale_;
        list->AddRectFilled({m.x + 3 * s, m.y + 3 * s}, {m.right() + 3 * s, m.bottom() + 3 * s},
                            IM_COL32(0, 0, 0, 60), 4 * s);
        paintNodes(list, nodes_, first, end, scale_, hot_);
        list->AddRect({m.x, m.y}, {m.right(), m.bottom()}, IM_COL32(90, 90, 90, 255), 0, 0,
                      std::max(1.0f, s));
    };
    if (menu < asked) floating(menuFirst_, asked, menuFirst_);
    // The shade comes first among the question's nodes, its panel second.
    if (asked + 1 < nodes_.size()) floating(asked, nodes_.size(), asked + 1);
    (void)full;
    drawDecorations(list);
    drawDropdownList(list);
    texts_.endFrame();
    // Whether the project list can be seen, for the next frame's look at the game's end: any of
    // it in the scrolling area's view.
    projectsSeen_.reset();
    if (GameController* g = GameController::game();
        g && screen_ && screen_->root().child(screen_names::kScrollArea)) {
        const Node* projects = g->projectsDivElement ? nodeOf(g->projectsDivElement) : nullptr;
        projectsSeen_ = projects && projects->rect.h > 0 && projects->rect.overlaps(projects->clip) &&
                        projects->rect.overlaps({0, 0, width_, height_});
    }
}

void ScreenView::drawDecorations(ImDrawList* list) {
    const float s = scale_;
    if (history_.isOpen() && historyRect_.h > 0) {
        const Rect& r = historyRect_;
        list->AddRect({r.x, r.y}, {r.right(), r.bottom()}, IM_COL32(90, 90, 90, 255), 0, 0,
                      std::max(1.0f, s));
    }
    if (maxScroll_ > 0 && scrollClip_.h > 0 && !shownMap()) {
        // A thin scroll mark along the right edge: where the view is in the whole.
        const float track = scrollClip_.h;
        const float total = track + maxScroll_;
        const float thumb = std::max(24 * s, track * track / total);
        const float y = scrollClip_.y + (track - thumb) * (scrollY_ / maxScroll_);
        const float x = scrollClip_.right() - 5 * s;
        list->AddRectFilled({x, y}, {x + 3 * s, y + thumb}, IM_COL32(0, 0, 0, 70), 2 * s);
    }
    if (const Node* n = live(focused_) && (ringShown_ || focused_->hasSlider) ? nodeOf(focused_) : nullptr) {
        // The focused control: a ring the keys answer to.
        // Two pixels or more, just outside the control, in a blue that stands at 3:1 on the page.
        const Rect& r = n->rect;
        const float w = std::max(2.0f, 2 * s);
        list->AddRect({r.x - w, r.y - w / 2}, {r.right() + w, r.bottom() + w / 2}, IM_COL32(30, 90, 200, 255),
                      4 * s, 0, w);
    }
    if (saveWarning_ && fonts_) {
        ImFont* f = fonts_->pick(Face::Bold, 13 * s);
        const char* text = "\xE2\x9A\xA0 not saved";
        const ImVec2 size = f->CalcTextSizeA(13 * s, FLT_MAX, 0, text);
        float x = width_ - size.x - kMargin * s;
        for (const Node& n : nodes_)
            if (n.object->name() == screen_names::kMenuButton) x = n.rect.x - size.x - kMargin * s;
        list->AddText(f, 13 * s, {x, barRect_.y + (barRect_.h - size.y) / 2}, IM_COL32(255, 170, 40, 255),
                      text);
    }
}

void ScreenView::drawDropdownList(ImDrawList* list) {
    optionRects_.clear();
    if (!openDropdown_ || !fonts_) return;
    const float s = scale_;
    const auto& options = openDropdown_->dropdown.options;
    const float rowH = kOptionHeight * s;
    const float h = rowH * float(options.size());
    float y = dropdownRect_.bottom();
    if (y + h > height_ && dropdownRect_.y - h >= 0) y = dropdownRect_.y - h;
    float w = dropdownRect_.w;
    ImFont* font = fonts_->pick(Face::Regular, 15 * s);
    for (const auto& option : options)
        w = std::max(
            w, font->CalcTextSizeA(15 * s, FLT_MAX, 0, option.c_str()).x + 2 * TreeLayout::kButtonPadX * s);
    const Rect box{dropdownRect_.x, y, w, h};
    list->AddRectFilled({box.x, box.y}, {box.right(), box.bottom()}, IM_COL32_WHITE);
    list->AddRect({box.x, box.y}, {box.right(), box.bottom()}, IM_COL32(60, 60, 60, 255));
    for (size_t i = 0; i < options.size(); ++i) {
        const Rect r{box.x, y + float(i) * rowH, w, rowH};
        optionRects_.push_back(r);
        const bool hover = listChoice_ >= 0 ? int(i) == listChoice_ : r.contains(px_, py_);
        const bool chosen = int(i) == openDropdown_->dropdown.value();
        if (hover) list->AddRectFilled({r.x, r.y}, {r.right(), r.bottom()}, IM_COL32(210, 225, 255, 255));
        ImFont* f = fonts_->pick(chosen ? Face::Bold : Face::Regular, 15 * s);
        list->AddText(f, 15 * s, {r.x + TreeLayout::kButtonPadX * s, r.y + (rowH - 15 * s * 1.2f) / 2},
                      IM_COL32(0, 0, 0, 255), options[i].c_str());
    }
}

// [SECTION] queries --------------------------------------------------------------------------------

bool ScreenView::live(const Object* o) const {
    return o && valid_ && std::binary_search(liveObjects_.begin(), liveObjects_.end(), o);
}

std::optional<Rect> ScreenView::visibleRect(const Object* object) const {
    if (!valid_ || !object) return std::nullopt;
    for (const Node& n : nodes_) {
        if (n.object != object) continue;
        const Rect& r = n.rect;
        const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        if (r.w <= 0 || r.h <= 0 || !n.clip.contains(cx, cy)) continue;
        if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) continue;
        // Nothing else may be drawn over its middle (the menu, an overlay).
        const int top = hitTest(cx, cy);
        const int index = int(&n - nodes_.data());
        if (top < index || top >= n.end) continue;
        return r;
    }
    return std::nullopt;
}

const Node* ScreenView::nodeOf(const Object* object) const {
    if (!valid_) return nullptr;
    for (const Node& n : nodes_)
        if (n.object == object) return &n;
    return nullptr;
}

Object* ScreenView::ownObject(std::string_view name) {
    for (Object* o : {&history_.button(), &history_.panel(), &question_.panel(), &pause_.panel()})
        if (Object* found = o->find(name)) return found;
    if (Object* found = ending_.card() ? ending_.find(name) : nullptr) return found;
    return notices_.find(name);
}

int ScreenView::hitTest(float x, float y) const {
    for (size_t i = nodes_.size(); i-- > 0;) {
        const Node& n = nodes_[i];
        if (n.rect.contains(x, y) && n.clip.contains(x, y)) return int(i);
    }
    return -1;
}

std::vector<Object*> ScreenView::chainAt(float x, float y) const {
    std::vector<Object*> chain;
    for (int i = hitTest(x, y); i >= 0; i = nodes_[size_t(i)].parent)
        chain.push_back(nodes_[size_t(i)].object);
    return chain;
}

platform::ui::PointerEvent ScreenView::pointerEvent(float x, float y, float dx, float dy) const {
    // Screen units with the model's y running up from the top edge.
    const float s = scale_ > 0 ? scale_ : 1;
    return {{x / s, -y / s}, {dx / s, -dy / s}};
}

// [SECTION] pointer input --------------------------------------------------------------------------

void ScreenView::pointerMoved(float x, float y) {
    handle({EventKind::Move, x, y});
}
void ScreenView::pointerDown(float x, float y) {
    handle({EventKind::Down, x, y});
}
void ScreenView::pointerUp(float x, float y) {
    handle({EventKind::Up, x, y});
}
void ScreenView::pointerLeft() {
    handle({EventKind::Leave, 0, 0});
}
void ScreenView::cancelPress() {
    handle({EventKind::Cancel, 0, 0});
}
void ScreenView::wheel(float lines) {
    // Over the map, the wheel moves the map.
    if (PrestigeGrid* map = valid_ && !openDropdown_ ? shownMap() : nullptr) {
        map->moveBy(0, -lines * kWheelStep);
        touched();
        return;
    }
    scrollBy(-lines * kWheelStep * scale_);
}

void ScreenView::nudgeSlider(int steps) {
    handle({EventKind::Nudge, float(steps), 0});
}

void ScreenView::doNudge(int steps) {
    if (!live(focused_) || !focused_->hasSlider || !focused_->shown() || !focused_->slider.usable) return;
    const auto& sl = focused_->slider;
    const float value =
        std::clamp(sl.value() + float(steps) * (sl.maxValue - sl.minValue) / 20, sl.minValue, sl.maxValue);
    if (value == sl.value()) return;
    focused_->slider.setValue(value, true);
    touched();
}

// [SECTION] keyboard play ------------------------------------------------------------------------

void ScreenView::focusNext(bool backwards) {
    handle({EventKind::Focus, backwards ? -1.0f : 1.0f, 0});
}

bool ScreenView::activateFocused() {
    // Only a focus the keys gave: after a click Space still makes a paperclip. A slider answers
    // to the arrows alone.
    if (openDropdown_ || (ringShown_ && live(focused_) && !focused_->hasSlider)) {
        handle({EventKind::Activate, 0, 0});
        return true;
    }
    return false;
}

bool ScreenView::moveInList(int steps) {
    if (!openDropdown_) return false;
    const int n = int(openDropdown_->dropdown.options.size());
    if (n > 0) {
        const int from = listChoice_ >= 0 ? listChoice_ : openDropdown_->dropdown.value();
        listChoice_ = std::clamp(from + steps, 0, n - 1);
    }
    return true;
}

bool ScreenView::closeList() {
    if (!openDropdown_) return false;
    openDropdown_ = nullptr;
    return true;
}

std::vector<Object*> ScreenView::focusOrder() const {
    std::vector<Object*> order;
    if (!valid_) return order;
    // What is drawn over the columns holds the keyboard while it is there: the menu, the map,
    // the history, a full-screen panel; else the scrolling area first, then the band above it.
    const size_t overEnd = nodes_.size();
    bool covered = questionFirst_ < nodes_.size();
    for (size_t i = scrollLast_; i < overEnd; ++i)
        if (nodes_[i].parent < 0 && nodes_[i].rect.w > 0) covered = true;
    auto take = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const Node& n = nodes_[i];
            if (!clickable(*n.object) || n.rect.w <= 0 || n.rect.h <= 0) continue;
            // Under something else drawn over it, it cannot be reached; one scrolled out of the
            // area can, by scrolling to it.
            const float cx = n.rect.x + n.rect.w / 2, cy = n.rect.y + n.rect.h / 2;
            const bool inArea = i >= scrollFirst_ && i < scrollLast_;
            const int top = hitTest(cx, cy);
            const bool reached = top >= int(i) && top < n.end;
            if (!reached && !(inArea && !n.clip.contains(cx, cy))) continue;
            if (std::find(order.begin(), order.end(), n.object) == order.end()) order.push_back(n.object);
        }
    };
    if (questionFirst_ < nodes_.size()) {
        take(questionFirst_, overEnd);
    } else if (covered) {
        take(scrollLast_, overEnd);
    } else {
        take(scrollFirst_, scrollLast_);
        take(0, scrollFirst_);
    }
    return order;
}

void ScreenView::doFocus(bool backwards) {
    const std::vector<Object*> order = focusOrder();
    if (order.empty()) {
        focused_ = nullptr;
        return;
    }
    const auto at = live(focused_) ? std::find(order.begin(), order.end(), focused_) : order.end();
    size_t next;
    if (at != order.end()) {
        const size_t i = size_t(at - order.begin());
        next = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
    } else if (ringShown_ || focused_) {
        // The focused control went away (a project bought): on from where it stood.
        next = std::min(focusIndex_, order.size() - 1);
        if (backwards) next = (next + order.size() - 1) % order.size();
    } else {
        next = backwards ? order.size() - 1 : 0;
    }
    focused_ = order[next];
    focusIndex_ = next;
    ringShown_ = true;
    scrollIntoView(focused_);
}

void ScreenView::scrollIntoView(const Object* object) {
    const Node* n = nodeOf(object);
    if (!n) return;
    const size_t index = size_t(n - nodes_.data());
    if (index < scrollFirst_ || index >= scrollLast_ || scrollClip_.h <= 0) return;
    const float margin = kMargin * scale_;
    if (n->rect.y < scrollClip_.y + margin)
        scrollBy(n->rect.y - scrollClip_.y - margin);
    else if (n->rect.bottom() > scrollClip_.bottom() - margin)
        scrollBy(
            std::min(n->rect.bottom() - scrollClip_.bottom() + margin, n->rect.y - scrollClip_.y - margin));
}

void ScreenView::doActivate() {
    if (openDropdown_) {
        // The entry the arrows chose, as a click on it would.
        if (listChoice_ >= 0 && live(openDropdown_) && openDropdown_->dropdown.usable &&
            listChoice_ < int(openDropdown_->dropdown.options.size())) {
            openDropdown_->dropdown.setValue(listChoice_, true);
            touched();
        }
        openDropdown_ = nullptr;
        return;
    }
    if (!live(focused_) || !focused_->shown()) return;
    Object* target = focused_;
    ringShown_ = true;
    if (target->hasDropdown) {
        if (!target->dropdown.usable) return;
        if (const Node* n = nodeOf(target)) dropdownRect_ = n->rect;
        openDropdown_ = target;
        listChoice_ = target->dropdown.value();
        return;
    }
    if (!target->hasButton || !target->button.usable) return;
    if (const std::vector<Object*> order = focusOrder(); !order.empty()) {
        const auto at = std::find(order.begin(), order.end(), target);
        if (at != order.end()) focusIndex_ = size_t(at - order.begin());
    }
    tapControl(target);
}

void ScreenView::scrollBy(float pixels) {
    if (openDropdown_) return;
    // With the history open, it is the history that scrolls (its bounds are kept when it is drawn).
    if (history_.isOpen() && historyRect_.h > 0) {
        history_.scrollFromEnd = std::max(0.0f, history_.scrollFromEnd - pixels);
        return;
    }
    scrollY_ = std::clamp(scrollY_ + pixels, 0.0f, maxScroll_);
}

void ScreenView::handle(const Event& e) {
    if (!valid_ || !pending_.empty()) {
        // Only the latest position matters among waiting moves.
        if (e.kind == EventKind::Move && !pending_.empty() && pending_.back().kind == EventKind::Move)
            pending_.back() = e;
        else if (pending_.size() < 256)
            pending_.push_back(e);
        return;
    }
    apply(e);
}

void ScreenView::flushPending() {
    while (valid_ && !pending_.empty()) {
        const Event e = pending_.front();
        pending_.pop_front();
        apply(e);
    }
}

void ScreenView::apply(const Event& e) {
    switch (e.kind) {
        case EventKind::Move:
            doMove(e.x, e.y);
            break;
        case EventKind::Down:
            doDown(e.x, e.y);
            break;
        case EventKind::Up:
            doUp(e.x, e.y);
            break;
        case EventKind::Leave:
            doLeave();
            break;
        case EventKind::Nudge:
            doNudge(int(e.x));
            break;
        case EventKind::Focus:
            doFocus(e.x < 0);
            break;
        case EventKind::Activate:
            doActivate();
            break;
        case EventKind::Cancel:
            pressed_ = nullptr;
            break;
        case EventKind::Wheel:
            break;
    }
}

void ScreenView::setSlider(Object* slider, float x) {
    const float knob = 7 * scale_;
    const float span = sliderRect_.w - 2 * knob;
    const float f = span > 0 ? std::clamp((x - sliderRect_.x - knob) / span, 0.0f, 1.0f) : 0;
    const auto& sl = slider->slider;
    const float value = sl.minValue + (sl.maxValue - sl.minValue) * f;
    if (value != sl.value()) {
        slider->slider.setValue(value, true);
        touched();
    }
}

void ScreenView::doMove(float x, float y) {
    const float dx = x - lastX_, dy = y - lastY_;
    if (openDropdown_ && (x != px_ || y != py_)) listChoice_ = -1;  // the pointer chooses again
    px_ = x;
    py_ = y;
    lastX_ = x;
    lastY_ = y;
    inside_ = true;
    if (down_) {
        if (slider_ && live(slider_)) {
            if (const Node* n = nodeOf(slider_)) sliderRect_ = n->rect;
            setSlider(slider_, x);
            return;
        }
        if (slider_) return;  // held, but waiting for a fresh layout
        if (!dragging_ && std::hypot(x - downX_, y - downY_) > kDragStart * scale_) {
            dragging_ = true;
            dragScroll_ = scrollClip_.contains(downX_, downY_) && !openDropdown_ && !shownMap();
            // Whatever was pressed is let go: a drag is not a tap.
            pressed_ = nullptr;
        }
        if (dragging_) {
            if (dragScroll_) scrollBy(-dy);
            const auto event = pointerEvent(x, y, dx, dy);
            // Every object under the press hears of the drag (the map under its squares too);
            // which are alive is known before the first handler runs and the nodes go stale.
            std::vector<Object*> alive;
            for (Object* o : pressChain_)
                if (live(o)) alive.push_back(o);
            for (Object* o : alive) o->drag(event);
            if (!alive.empty()) touched();
            if (!valid_) return;
        }
    }
    // Enter and exit, for every object the pointer comes onto or leaves.
    std::vector<Object*> now = chainAt(x, y);
    const auto event = pointerEvent(x, y);
    std::vector<Object*> gone, come;
    for (Object* o : hoverChain_)
        if (std::find(now.begin(), now.end(), o) == now.end() && live(o)) gone.push_back(o);
    for (Object* o : now)
        if (std::find(hoverChain_.begin(), hoverChain_.end(), o) == hoverChain_.end()) come.push_back(o);
    hoverChain_ = std::move(now);
    if (gone.empty() && come.empty()) return;
    for (Object* o : gone) o->pointerExit(event);
    for (auto it = come.rbegin(); it != come.rend(); ++it) (*it)->pointerEnter(event);
    touched();
}

void ScreenView::doDown(float x, float y) {
    if (down_) return;
    doMove(x, y);
    if (!valid_) {
        pending_.push_front({EventKind::Down, x, y});
        return;
    }
    if (openDropdown_) {
        // A press while the list is open picks an entry or closes the list; it goes no further.
        for (size_t i = 0; i < optionRects_.size(); ++i)
            if (optionRects_[i].contains(x, y) && live(openDropdown_) && openDropdown_->dropdown.usable) {
                openDropdown_->dropdown.setValue(int(i), true);
                touched();
            }
        openDropdown_ = nullptr;
        return;
    }
    down_ = true;
    dragging_ = dragScroll_ = false;
    downX_ = lastX_ = x;
    downY_ = lastY_ = y;
    pressChain_ = chainAt(x, y);
    pressed_ = nullptr;
    slider_ = nullptr;
    for (Object* o : pressChain_) {
        if (!pressed_ && (o->hasButton || o->hasDropdown)) pressed_ = o;
        if (!slider_ && o->hasSlider && o->slider.usable) slider_ = o;
        if (pressed_ || slider_) break;
    }
    // A box that has just come under a pointer at rest, and the question's buttons in their
    // first half second, ignore the press.
    const bool questionPart = pressed_ && pressed_->isDescendantOf(&question_.panel());
    if (pressed_ && ((pressed_ == fresh_ && now_ - freshSince_ < QuestionBox::kArmSeconds) ||
                     (questionPart && !question_.armed(now_))))
        pressed_ = nullptr;
    // A press moves the keyboard's focus to the control pressed, without its ring: the arrows
    // then move a slider pressed, and Tab goes on from there.
    focused_ = slider_ ? slider_ : pressed_;
    ringShown_ = slider_ != nullptr;
    if (slider_)
        if (const Node* n = nodeOf(slider_)) sliderRect_ = n->rect;
    const auto event = pointerEvent(x, y);
    for (Object* o : pressChain_) o->pointerDown(event);
    if (!pressChain_.empty()) touched();
    // The knob jumps to the press. Pointer-down handlers do not remove objects, so the slider
    // found a moment ago is still there.
    if (slider_) setSlider(slider_, x);
}

void ScreenView::doUp(float x, float y) {
    if (!down_) return;
    down_ = false;
    slider_ = nullptr;
    const auto event = pointerEvent(x, y);
    std::vector<Object*> alive;
    for (Object* o : pressChain_)
        if (live(o)) alive.push_back(o);
    for (Object* o : alive) o->pointerUp(event);
    if (!alive.empty()) touched();
    pressChain_.clear();
    Object* target = pressed_;
    pressed_ = nullptr;
    if (dragging_ || !target) return;
    // A tap: released over what was pressed. The liveness test uses the nodes of the press;
    // only pointer-up handlers ran since, and they do not remove objects.
    bool over = false;
    for (int i = hitTest(x, y); i >= 0; i = nodes_[size_t(i)].parent)
        if (nodes_[size_t(i)].object == target) over = true;
    if (!over || !std::binary_search(liveObjects_.begin(), liveObjects_.end(), target)) return;
    if (target->hasDropdown) {
        if (!target->dropdown.usable) return;
        for (const Node& n : nodes_)
            if (n.object == target) dropdownRect_ = n.rect;
        openDropdown_ = target;
        listChoice_ = -1;
        return;
    }
    tapControl(target);
}

void ScreenView::tapControl(Object* target) {
    if (target == &question_.confirm()) {
        // The tap asked about goes ahead, if it still can. Only pointer-up handlers ran since the
        // last frame, and they remove nothing: what that frame drew is still there.
        Object* asked = question_.takeTarget();
        if (asked && std::binary_search(liveObjects_.begin(), liveObjects_.end(), asked) &&
            asked->hasButton && asked->button.usable)
            asked->button.tap();
        touched();
        return;
    }
    touched();
    if (askFirst_ && !question_.isOpen() && !target->isDescendantOf(&question_.panel()))
        if (const GameController* g = GameController::game())
            if (std::optional<Question> q = costlyQuestion(*g, target)) {
                question_.ask(*q, target, now_);
                if (ringShown_) focused_ = &question_.cancel();
                return;
            }
    target->button.tap();
}

void ScreenView::noteFreshControl() {
    // A control is fresh when it came to the pointer, not the pointer to it: it is under a pointer
    // that has not moved, and was not there in the last frame, even under something else.
    const Object* top = inside_ ? controlAt(px_, py_) : nullptr;
    const bool still = px_ == underX_ && py_ == underY_;
    if (top && still && top != fresh_ &&
        std::find(underPointer_.begin(), underPointer_.end(), top) == underPointer_.end()) {
        fresh_ = top;
        freshSince_ = now_;
    }
    underPointer_.clear();
    if (inside_)
        for (const Node& n : nodes_)
            if ((n.object->hasButton || n.object->hasDropdown) && n.rect.contains(px_, py_) &&
                n.clip.contains(px_, py_))
                underPointer_.push_back(n.object);
    underX_ = px_;
    underY_ = py_;
}

const Object* ScreenView::controlAt(float x, float y) const {
    for (int i = hitTest(x, y); i >= 0; i = nodes_[size_t(i)].parent) {
        const Object* o = nodes_[size_t(i)].object;
        if (o->hasButton || o->hasDropdown) return o;
    }
    return nullptr;
}

void ScreenView::doLeave() {
    inside_ = false;
    px_ = py_ = -1;
    const auto event = pointerEvent(-1, -1);
    bool any = false;
    for (Object* o : hoverChain_)
        if (live(o)) {
            o->pointerExit(event);
            any = true;
        }
    hoverChain_.clear();
    if (any) touched();
}

void ScreenView::toggleMenu() {
    if (question_.isOpen()) {
        question_.close();
        touched();
        return;
    }
    if (history_.isOpen()) {
        history_.setOpen(false);
        return;
    }
    if (!valid_ || !screen_) return;
    Object& root = screen_->root();
    Object* menu = root.child(screen_names::kMenu);
    Object* map = root.child(screen_names::kPrestigeMap);
    Object* target = nullptr;
    if (menu && menu->shown()) {
        // A question in the menu is answered "no"; else the menu closes.
        target = root.find("modalCancelButton");
        if (!target || !target->shown()) target = root.find("menuXButton");
        if (!target || !target->shown() || !target->button.hasTaps()) target = root.child("fakeMenuButton");
    } else if (map && map->shown() && map->child("CloseMap") && map->child("CloseMap")->button.hasTaps()) {
        target = map->child("CloseMap");
    } else {
        target = root.child(screen_names::kMenuButton);
    }
    if (target && target->hasButton && live(target)) {
        target->button.tap();
        touched();
    }
}

// [SECTION] layout of the game screen ---------------------------------------------------------------

void ScreenView::layoutGameScreen(Object& root, TreeLayout& layout, float width, float height) {
    const float s = scale_;
    const float margin = kMargin * s;
    const Rect full{0, 0, width, height};

    // The black band with the log, and at its right the menu button above the history button.
    // The band takes at most about a third of the window: the log's newest lines stay in view.
    Object* log = root.child(screen_names::kMessageLog);
    Object* menuButton = root.child(screen_names::kMenuButton);
    Object& historyButton = history_.button();
    const float pad = kBarPad * s;
    const float buttonGap = 4 * s;
    const float buttonsW = std::max(menuButton && menuButton->visible ? layout.naturalWidth(*menuButton) : 0,
                                    layout.naturalWidth(historyButton));
    const float buttonsH = 2 * TreeLayout::kMinButtonHeight * s + buttonGap;
    const float logW = std::max(40 * s, width - 2 * margin - buttonsW - margin);
    const size_t logFirst = nodes_.size();
    const float logH = log ? layout.place(*log, margin, pad, logW, -1, full) : 0;
    const float lineH = std::ceil(15 * s * 1.25f);
    const float mostText = std::max(buttonsH, std::floor((kMostBand * height - 2 * pad) / lineH) * lineH);
    const float textH = std::min(std::max(logH, buttonsH), mostText);
    const float barH = textH + 2 * pad;
    barRect_ = {0, 0, width, barH};
    for (size_t i = logFirst; i < nodes_.size(); ++i) {
        // The older lines give way at the top.
        if (logH > textH) {
            nodes_[i].rect.y -= logH - textH;
            nodes_[i].content.y -= logH - textH;
        }
        nodes_[i].clip = {0, pad, width, textH};
    }
    float buttonY = pad;
    for (Object* button : {menuButton, &historyButton}) {
        if (!button || !button->visible) continue;
        buttonY += layout.place(*button, width - margin - buttonsW, buttonY, buttonsW, -1, full) + buttonGap;
    }

    // What the player must know at once, under the band until dismissed.
    const float noticesH = layoutNotices(layout, barH, width);

    // The scrolling area.
    scrollClip_ = {0, barH + noticesH, width, std::max(0.0f, height - barH - noticesH)};
    pageHeight_ = scrollClip_.h;
    const float gap = kColumnGap * s;
    columns_ = std::clamp(int((width - 2 * margin + gap) / (kColumnWidth * s + gap)), 1, 4);
    const float n = float(columns_);
    const float colW = columns_ > 1 ? std::min((width - 2 * margin - (n - 1) * gap) / n, kMaxWideColumn * s)
                                    : std::min(width - 2 * margin, kMaxNarrowColumn * s);
    const float contentW = n * colW + (n - 1) * gap;
    const float left = std::max(margin, std::floor((width - contentW) / 2));
    const float top = scrollClip_.y + margin;
    float y = top - scrollY_;
    scrollFirst_ = nodes_.size();
    if (Object* counter = root.child(screen_names::kClipCounter)) {
        fitCounter(*counter, layout, contentW);
        const float h = layout.place(*counter, left, y, contentW, -1, scrollClip_);
        layout.substitute(nullptr, nullptr);
        y += h + 2 * s;
    }
    if (Object* make = root.child(screen_names::kMakePaperclip)) {
        const float w = std::min(contentW, layout.naturalWidth(*make));
        y += layout.place(*make, left, y, w, -1, scrollClip_) + margin;
    }
    float bottom = y;
    if (Object* area = root.child(screen_names::kScrollArea)) {
        // Each column is laid out once where the first would stand, then moved to its place.
        struct Placed {
            int first;
            float h;
            bool empty;
        };
        std::vector<Placed> placed;
        for (Object* column : area->children()) {
            const int first = int(nodes_.size());
            const float h = layout.place(*column, left, y, colW, -1, scrollClip_);
            if (int(nodes_.size()) > first) placed.push_back({first, h, h <= 2 * column->padding * s + 1});
        }
        std::vector<float> heights;
        for (const Placed& p : placed) heights.push_back(p.empty ? 0 : p.h);
        groups_ = chooseGroups(heights, columns_, groups_);
        std::vector<float> groupY(size_t(columns_), y);
        for (size_t i = 0; i < placed.size(); ++i) {
            const int g = groups_[i];
            const float dx = float(g) * (colW + gap);
            layout.shift(placed[i].first, dx, groupY[size_t(g)] - y);
            bottom = std::max(bottom, groupY[size_t(g)] + placed[i].h);
            if (!placed[i].empty) groupY[size_t(g)] += placed[i].h + gap;
        }
    }
    scrollLast_ = nodes_.size();
    contentHeight_ = bottom + scrollY_ - top + margin;
    maxScroll_ = std::max(0.0f, contentHeight_ - (scrollClip_.h - margin));
    if (scrollY_ > maxScroll_) {
        const float back = scrollY_ - maxScroll_;
        for (size_t i = scrollFirst_; i < scrollLast_; ++i) {
            nodes_[i].rect.y += back;
            nodes_[i].content.y += back;
        }
        scrollY_ = maxScroll_;
    }

    if (history_.isOpen()) layoutHistory(layout, left, contentW);

    // Over everything: the map, the invisible button behind the menu, the menu (which asks over
    // the map before a return) and the full-screen overlays.
    Object* map = root.child(screen_names::kPrestigeMap);
    if (map && map->visible) layoutPrestigeMap(*map, layout, width, height);
    for (Object* o : root.children()) {
        if (!o->visible || o->neverDrawn || isKnownFixed(o->name()) || o == map) continue;
        if (o->name() == screen_names::kMenu) {
            // The menu hangs from the top edge at the right, a panel with room around its parts.
            const float w = std::min(width - 2 * margin, std::max(kMenuWidth * s, layout.naturalWidth(*o)));
            const float x = width - margin - w + o->position.x * s;
            menuFirst_ = nodes_.size();
            // The question's line breaks were set for one width: at any other they leave a word
            // alone on its line. The words wrap as the width has room for them.
            Object* question = o->find("modalText");
            if (question && question->visible && question->text.str().find('\n') != std::string::npos) {
                questionText_ = question->text.str();
                std::replace(questionText_.begin(), questionText_.end(), '\n', ' ');
                layout.substitute(question, &questionText_);
            }
            layout.place(*o, x, -o->position.y * s, w, -1, full);
            layout.substitute(nullptr, nullptr);
            // Over the map the menu only asks about a return: it stands by the square clicked.
            Object* modal = o->find("modalParent");
            const bool asking = shownMap() && modal && modal->visible && menuFirst_ < nodes_.size();
            // Where the press that asked was: later presses (on the answer) do not move it.
            if (asking && !returnAsked_) returnAnchor_ = {downX_, downY_};
            returnAsked_ = asking;
            if (asking) {
                const Rect& m = nodes_[menuFirst_].rect;
                const float ax = returnAnchor_.x, ay = returnAnchor_.y;
                const float toX = std::clamp(ax - m.w / 2, margin, std::max(margin, width - margin - m.w));
                const float below = ay + 24 * s, above = ay - 24 * s - m.h - 2 * pad;
                const float toY = below + m.h + 2 * pad <= height - margin ? below : std::max(margin, above);
                layout.shift(int(menuFirst_), toX - m.x, toY - m.y);
            }
            if (menuFirst_ < nodes_.size()) {
                if (menuFirst_ + 1 < nodes_.size()) layout.shift(int(menuFirst_) + 1, 0, pad);
                for (size_t i = menuFirst_ + 2; i < nodes_.size() && i < size_t(nodes_[menuFirst_].end); ++i)
                    if (nodes_[i].parent == int(menuFirst_)) layout.shift(int(i), 0, pad);
                nodes_[menuFirst_].rect.h += 2 * pad;
            }
            continue;
        }
        layoutOverlay(*o, layout, width, height);
    }
    if (question_.isOpen()) layoutQuestion(layout, width, height);
}

void ScreenView::layoutQuestion(TreeLayout& layout, float width, float height) {
    // Over everything, in the middle: the shade takes the presses beside the panel.
    const float s = scale_;
    const Rect full{0, 0, width, height};
    questionFirst_ = nodes_.size();
    nodes_.push_back(Node{&questionShade_, full, full, -1, int(questionFirst_) + 1, nullptr, {}, false});
    Object& panel = question_.panel();
    const float w = std::min(width - 2 * kMargin * s, kNoticeWidth * 0.75f * s);
    const size_t first = nodes_.size();
    const float h = layout.place(panel, (width - w) / 2, 0, w, -1, full);
    layout.shift(int(first), 0, std::max(kMargin * s, (height - h) / 2));
}

void ScreenView::fitCounter(Object& counter, TreeLayout& layout, float width) {
    // The clip counter stands on one line: when its digits do not fit, the number is written in
    // the chosen notation's short form, and a short form still too wide is drawn smaller.
    if (layout.naturalWidth(counter) <= width + kFitSlack) return;
    double value = 0;
    std::string_view prefix, suffix;
    const bool shortForm = counter.text.number(value, prefix, suffix);
    if (shortForm) {
        counterText_.assign(prefix);
        counterText_ += format::shortForm(value, format::notation());
        counterText_.append(suffix);
    }
    const std::string* text = shortForm ? &counterText_ : nullptr;
    layout.substitute(&counter, text);
    const float natural = layout.naturalWidth(counter);
    if (natural > width + kFitSlack) {
        const float least = 15 / std::max(15.0f, counter.text.fontSize);
        layout.substitute(&counter, text, std::max(least, width / natural * 0.98f));
    }
}

float ScreenView::layoutNotices(TreeLayout& layout, float top, float width) {
    const float s = scale_;
    const float margin = kMargin * s;
    const float w = std::min(width - 2 * margin, kNoticeWidth * s);
    const Rect full{0, 0, width, height_};
    float y = top;
    std::vector<Object*> cards = notices_.cards();
    if (Object* over = ending_.card(); over && screen_ && screen_->root().child(screen_names::kScrollArea))
        cards.insert(cards.begin(), over);
    if (paused_) cards.insert(cards.begin(), &pause_.panel());
    for (Object* card : cards) {
        const size_t first = nodes_.size();
        const float h = margin / 2 + layout.place(*card, margin, y + margin / 2, w, -1, full);
        // The game keeps at least half the window; later notices wait for earlier ones to go.
        if (y > top && y + h - top > kMostNotices * height_) {
            nodes_.resize(first);
            break;
        }
        y += h;
    }
    return y > top ? y - top + margin / 2 : 0;
}

void ScreenView::layoutHistory(TreeLayout& layout, float left, float contentW) {
    // Over the columns, below the band: the title row, then the lines, scrolled from their end.
    const float s = scale_;
    const float margin = kMargin * s;
    const Rect area{left, scrollClip_.y + margin, std::min(contentW, kHistoryWidth * s),
                    scrollClip_.h - 2 * margin};
    historyRect_ = {};
    if (area.h < 3 * TreeLayout::kMinButtonHeight * s) return;
    Object& panel = history_.panel();
    const size_t first = nodes_.size();
    layout.place(panel, area.x, area.y, area.w, -1, area);
    nodes_[first].rect.h = area.h;
    for (size_t i = first; i < nodes_.size(); ++i) {
        Node& lines = nodes_[i];
        if (lines.object != &history_.lines()) continue;
        const float top = lines.rect.y;
        const float bodyH = std::max(0.0f, area.bottom() - panel.padding * s - top);
        const float range = std::max(0.0f, lines.rect.h - bodyH);
        history_.scrollFromEnd = std::clamp(history_.scrollFromEnd, 0.0f, range);
        layout.shift(int(i), 0, -(range - history_.scrollFromEnd));
        lines.clip = {area.x, top, area.w, bodyH};
    }
    historyRect_ = area;
}

PrestigeGrid* ScreenView::shownMap() const {
    if (!screen_) return nullptr;
    Object* map = screen_->root().child(screen_names::kPrestigeMap);
    return map && map->shown() ? map->get<PrestigeGrid>() : nullptr;
}

void ScreenView::layoutPrestigeMap(Object& map, TreeLayout& layout, float width, float height) {
    // The map fills the window. Its squares and labels move with the part that is dragged; the
    // way back and the legend stay at the top.
    const float s = scale_;
    const float margin = kMargin * s;
    const Rect full{0, 0, width, height};
    const int self = int(nodes_.size());
    nodes_.push_back(Node{&map, full, full, -1, self + 1, nullptr, {}, map.hasImage});
    PrestigeGrid* grid = map.get<PrestigeGrid>();
    if (grid) {
        // The bounds of a drag follow the window; a minimized one has none.
        grid->screenWidth = s > 0 ? width / s : 0;
        grid->screenHeight = s > 0 ? height / s : 0;
    }
    float top = margin;
    float x = margin;
    float barH = 0;
    for (Object* c : map.children()) {
        if (!c->visible || c->neverDrawn || (grid && c == grid->parent)) continue;
        const float w = std::min(width - x - margin, layout.naturalWidth(*c));
        if (w <= 0) continue;
        barH = std::max(barH, layout.place(*c, x, top, w, self, full));
        x += w + margin;
    }
    if (grid && grid->parent && grid->parent->visible) {
        // Room for the labels left of and above the first square.
        const Rect area{0, top + barH, width, std::max(0.0f, height - top - barH)};
        const float ox = margin + 80 * s + grid->parent->position.x * s;
        const float oy = area.y + margin + 36 * s - grid->parent->position.y * s;
        const int first = int(nodes_.size());
        layout.place(*grid->parent, ox, oy, 1200 * s, self, area);
        size_t firstLabel = nodes_.size();
        bool pinned[4] = {};  // top, bottom, left, right
        for (size_t i = size_t(first); i < nodes_.size(); ++i) {
            Node& n = nodes_[i];
            if (n.object->tag != "mapLabel" || !n.text) continue;
            firstLabel = std::min(firstLabel, i);
            // A label stays at the edge of the view as its row or column scrolls past it: the
            // worlds' along the top and bottom, the simulations' along the left and right.
            const bool turned = n.object->rotation != 0;
            const bool far = turned ? n.object->position.x > 0 : n.object->position.y < 0;
            float dx = 0, dy = 0;
            if (turned) {
                // Turned about its middle, it stands as tall as its box is wide and as wide as it is tall.
                const float inset = (n.rect.w - n.rect.h) / 2;
                const float to = far ? std::min(n.rect.x, area.right() - n.rect.w + inset)
                                     : std::max(n.rect.x, area.x - inset);
                dx = to - n.rect.x;
                pinned[far ? 3 : 2] |= dx != 0;
            } else {
                const float to =
                    far ? std::min(n.rect.y, area.bottom() - n.rect.h) : std::max(n.rect.y, area.y);
                dy = to - n.rect.y;
                pinned[far ? 1 : 0] |= dy != 0;
            }
            n.rect.x += dx;
            n.rect.y += dy;
            // A label stands in the middle of its place, so it can be turned about it.
            n.content.x = n.rect.x + (n.rect.w - n.text->width) / 2;
            n.content.y = n.rect.y + (n.rect.h - n.text->height) / 2;
        }
        // Behind labels held at an edge, a band of the map's own ground, so they do not stand
        // over the squares going by under them. The labels are the map's last parts: the bands
        // go in just before them.
        const float band = 22 * s;  // a label's height and a little
        const Rect edges[4] = {{area.x, area.y, area.w, band},
                               {area.x, area.bottom() - band, area.w, band},
                               {area.x, area.y, band, area.h},
                               {area.right() - band, area.y, band, area.h}};
        const int gridNode = first;
        std::vector<Node> bands;
        for (int e = 0; e < 4; ++e) {
            if (!pinned[e] || firstLabel == nodes_.size()) continue;
            mapBands_[e].hasImage = true;
            mapBands_[e].image.color = map.hasImage ? map.image.color : platform::ui::kBlack;
            bands.push_back(Node{&mapBands_[e], edges[e], area, gridNode, 0, nullptr, {}, false});
        }
        if (!bands.empty()) {
            nodes_.insert(nodes_.begin() + std::ptrdiff_t(firstLabel), bands.begin(), bands.end());
            for (size_t i = firstLabel; i < nodes_.size(); ++i) nodes_[i].end = int(i) + 1;
            nodes_[size_t(gridNode)].end = int(nodes_.size());
        }
    }
    nodes_[size_t(self)].end = int(nodes_.size());
}

void ScreenView::layoutOverlay(Object& o, TreeLayout& layout, float width, float height) {
    const float s = scale_;
    const Rect full{0, 0, width, height};
    const bool leaf = o.children().empty();
    if (leaf && !o.hasImage && !o.hasButton && !o.hasText && !o.hasDropdown && !o.hasSlider)
        return;  // a marker
    if (leaf && !o.hasImage && (o.hasButton || o.hasText) && o.text.empty()) {
        // An invisible touch area over the whole screen.
        const int self = int(nodes_.size());
        nodes_.push_back(Node{&o, full, full, -1, self + 1, nullptr, {}, false});
        return;
    }
    // A full-screen panel: its background over everything, its parts in a column in the middle.
    const int self = int(nodes_.size());
    nodes_.push_back(Node{&o, full, full, -1, self + 1, nullptr, {}, o.hasImage});
    const float w = std::min(width - 2 * kMargin * s, 640 * s);
    float y = 0;
    std::vector<std::pair<int, float>> parts;
    for (Object* c : o.children()) {
        if (!c->visible || c->neverDrawn) continue;
        const float cw = std::min(w, layout.naturalWidth(*c) > 0 ? layout.naturalWidth(*c) : w);
        const int first = int(nodes_.size());
        const float h = layout.place(*c, (width - cw) / 2, y, cw, self, full);
        parts.push_back({first, h});
        y += h + 8 * s;
    }
    const float dy = std::max(0.0f, (height - y) / 2);
    for (auto& [first, h] : parts)
        if (first < int(nodes_.size())) layout.shift(first, 0, dy);
    nodes_[size_t(self)].end = int(nodes_.size());
}

void ScreenView::layoutPlainScreen(Object& root, TreeLayout& layout, float width, float height) {
    // A screen without columns (the start screen): backdrops fill the window, the rest stands
    // in a column in the middle.
    const Rect full{0, 0, width, height};
    scrollClip_ = {};
    maxScroll_ = contentHeight_ = 0;
    barRect_ = {};
    const float s = scale_;
    float y = 0;
    std::vector<std::pair<int, float>> parts;
    for (Object* c : root.children()) {
        if (!c->visible || c->neverDrawn) continue;
        const bool leaf = c->children().empty();
        const bool backdrop = leaf && c->hasImage && !c->hasText && !c->hasButton;
        const bool touchArea = leaf && !c->hasImage && c->hasButton && c->text.empty();
        if (backdrop || touchArea) {
            const int self = int(nodes_.size());
            nodes_.push_back(Node{c, full, full, -1, self + 1, nullptr, {}, false});
            continue;
        }
        const float cw = std::min(width, std::max(1.0f, layout.naturalWidth(*c)));
        const int first = int(nodes_.size());
        const float h = layout.place(*c, (width - cw) / 2, y, cw, -1, full);
        parts.push_back({first, h});
        y += h + 6 * s;
    }
    const float dy = std::max(0.0f, (height - y) / 2);
    for (auto& [first, h] : parts)
        if (first < int(nodes_.size())) layout.shift(first, 0, dy);
    layoutNotices(layout, 0, width);
}

}  // namespace app
