#pragma once
// Draws the screen model with Dear ImGui and turns the pointer into taps, presses, drags and
// pointer enter/exit on its objects. It reads the tree; the game decides what is in it.
//
// The game screen: the message log in a black band across the top with the menu button at its
// right; below it one scrolling area with the clip counter, the make-paperclip button and the
// game's four columns, in as many columns side by side as the width allows (4, 3, 2 or 1; a
// column on screen then holds several of the game's, one below another, in order). The menu, its
// modal and full-screen overlays are drawn over everything where the model puts them. The window
// adds its own: the engine's notices under the band, and the log's history over the columns.
//
// Safety: a laid-out node points at a screen object, and the game may destroy objects whenever
// it runs. Nodes are trusted only until the game next runs (a frame, or a tap delivered here);
// pointer events that arrive while they are stale wait for the next drawn frame.
// [SECTION] index: drawing / queries / pointer input / layout of the game screen
#include <deque>
#include <optional>
#include <vector>

#include "app/EndingWatch.h"
#include "app/Fonts.h"
#include "app/LogHistory.h"
#include "app/NoticeBoard.h"
#include "app/PauseCard.h"
#include "app/QuestionBox.h"
#include "app/TextLayout.h"
#include "app/TreeLayout.h"
#include "platform/ui/Object.h"

namespace platform {
class Engine;
}
namespace platform::ui {
class Screen;
}
class PrestigeGrid;

namespace app {

class ScreenView {
  public:
    // [SECTION] drawing
    // Lays out and draws one frame for a window of width × height into ImGui's background list.
    void draw(platform::Engine& engine, const FontSet& fonts, float width, float height);
    // The game ran (or the scene changed): laid-out nodes may point at objects that are gone.
    void invalidate() { valid_ = false; }
    bool laidOut() const { return valid_; }  // the last frame's nodes still hold
    void fontsChanged() { texts_.clear(); }

    // [SECTION] queries
    // Where `object` was drawn in the last frame, if its middle could be seen there.
    std::optional<Rect> visibleRect(const platform::ui::Object* object) const;
    // How many columns stand side by side: 4, 3, 2 or 1 as the width and scale allow.
    int columns() const { return columns_; }
    float width() const { return width_; }
    float height() const { return height_; }
    // The nodes of the last drawn frame still point at live objects (the game has not run since).
    bool current() const { return valid_; }
    float scrollOffset() const { return scrollY_; }
    float scrollRange() const { return maxScroll_; }
    float contentHeight() const { return contentHeight_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    // The laid-out node of `object` in the last frame, or null.
    const Node* nodeOf(const platform::ui::Object* object) const;
    // The usable button, drop-down or slider under the pointer in the last frame, or null.
    const platform::ui::Object* hot() const { return hot_; }

    // [SECTION] pointer input, in window coordinates
    void pointerMoved(float x, float y);
    void pointerDown(float x, float y);
    void pointerUp(float x, float y);
    void pointerLeft();
    // The press going on is no tap when it ends (a finger held to read a tip).
    void cancelPress();
    void wheel(float lines);
    // Runs pointer events that waited for a fresh layout; call before reading new events.
    void flushPending();
    bool eventsWaiting() const { return !pending_.empty(); }

    // The arrow keys: the slider last pressed keeps the keyboard's focus and moves a twentieth of
    // its range a press, as far as its ends. Nothing happens without a focused slider on screen.
    void nudgeSlider(int steps);
    const platform::ui::Object* focusedSlider() const {
        return live(focused_) && focused_->hasSlider ? focused_ : nullptr;
    }

    // [SECTION] keyboard play
    // Tab and Shift+Tab: the focus ring moves to the next (or previous) usable control in reading
    // order: the make-paperclip button, the columns with their project boxes, the notices, the
    // log's buttons; only among the menu's, the map's or the history's while one is over the rest.
    void focusNext(bool backwards);
    // Return or Space: the control the keys focused, as a click would take it; a drop-down opens
    // its list, and with the list open, picks the entry the arrows chose. False when the keys
    // focused nothing (or a slider, which the arrows move).
    bool activateFocused();
    // Up and Down while a drop-down's list is open: the entry chosen moves. False when none is open.
    bool moveInList(int steps);
    // Esc with a drop-down's list open closes the list. False when none is open.
    bool closeList();
    const platform::ui::Object* focused() const { return live(focused_) ? focused_ : nullptr; }
    bool focusShown() const { return ringShown_ && focused() != nullptr; }

    void scrollBy(float pixels);
    void scrollPage(int pages) { scrollBy(float(pages) * pageHeight_ * 0.9f); }
    void scrollToEnd(bool end) { scrollBy(end ? 1e9f : -1e9f); }
    // Esc: closes the history when it is open; else the menu's question's Cancel, or the menu's own
    // close button when the menu is open, the map's Back while it is shown, else the menu button,
    // as if tapped.
    void toggleMenu();
    LogHistory& history() { return history_; }
    // Where the open message history was drawn in the last frame, or null.
    const Rect* historyRect() const {
        return history_.isOpen() && historyRect_.h > 0 ? &historyRect_ : nullptr;
    }
    // The window's own objects, by name, for scripts: "LogHistoryButton", "LogHistoryClose",
    // "NoticeDismiss0" (the oldest notice's dismiss button), "NoticeDismiss1", ...
    platform::ui::Object* ownObject(std::string_view name);

    // "Ask before costly actions": a tap that takes machines apart, answers the drifters or leaves
    // the universe asks first (on unless the player turned it off).
    void setAskFirst(bool on) { askFirst_ = on; }
    QuestionBox& question() { return question_; }

    // While the game is paused its card stands under the band, first of the notices.
    void setPaused(bool on) { paused_ = on; }
    bool paused() const { return paused_; }
    PauseCard& pauseCard() { return pause_; }

    // A save that failed and has not yet been followed by a good one: a small warning mark.
    void setSaveWarning(bool on) { saveWarning_ = on; }

  private:
    enum class EventKind { Move, Down, Up, Leave, Wheel, Nudge, Focus, Activate, Cancel };
    struct Event {
        EventKind kind;
        float x, y;
    };
    void handle(const Event& e);
    void apply(const Event& e);  // one pointer event, delivered now
    void doMove(float x, float y);
    void doDown(float x, float y);
    void doUp(float x, float y);
    void doLeave();
    void doNudge(int steps);
    void doFocus(bool backwards);
    void doActivate();
    // A tap on a button as the player gave it: asked about first when it is costly, and the
    // question's own buttons answered.
    void tapControl(platform::ui::Object* target);
    void layoutQuestion(TreeLayout& layout, float width, float height);
    // The innermost button or drop-down at (x, y), usable or not.
    const platform::ui::Object* controlAt(float x, float y) const;
    // Notes a control that came to a pointer at rest since the last frame.
    void noteFreshControl();
    // The controls Tab goes through, in order, as they were drawn in the last frame.
    std::vector<platform::ui::Object*> focusOrder() const;
    void scrollIntoView(const platform::ui::Object* object);

    int hitTest(float x, float y) const;
    std::vector<platform::ui::Object*> chainAt(float x, float y) const;
    bool live(const platform::ui::Object* o) const;
    platform::ui::PointerEvent pointerEvent(float x, float y, float dx = 0, float dy = 0) const;
    void setSlider(platform::ui::Object* slider, float x);
    void touched() { valid_ = false; }  // the model ran code: the nodes may be stale

    // [SECTION] layout of the game screen
    void layoutGameScreen(platform::ui::Object& root, TreeLayout& layout, float width, float height);
    void layoutPlainScreen(platform::ui::Object& root, TreeLayout& layout, float width, float height);
    static std::vector<int> chooseGroups(const std::vector<float>& heights, int count,
                                         const std::vector<int>& previous);
    void layoutHistory(TreeLayout& layout, float left, float contentW);
    void fitCounter(platform::ui::Object& counter, TreeLayout& layout, float width);
    // The notices' cards from `top` down; answers the height they take.
    float layoutNotices(TreeLayout& layout, float top, float width);
    void layoutOverlay(platform::ui::Object& o, TreeLayout& layout, float width, float height);
    void layoutPrestigeMap(platform::ui::Object& map, TreeLayout& layout, float width, float height);
    PrestigeGrid* shownMap() const;  // the map's behaviour while the map is on screen
    void drawDropdownList(ImDrawList* list);
    void drawDecorations(ImDrawList* list);

    const FontSet* fonts_ = nullptr;
    float scale_ = 1;
    std::vector<Node> nodes_;
    std::vector<TableRows> tables_;
    std::vector<GridTable> grids_;
    std::vector<const platform::ui::Object*> liveObjects_;  // sorted, of nodes_
    bool valid_ = false;
    TextCache texts_;
    platform::ui::Screen* screen_ = nullptr;

    // The scrolling area.
    Rect scrollClip_;
    float scrollY_ = 0, maxScroll_ = 0, pageHeight_ = 0, contentHeight_ = 0;
    size_t scrollFirst_ = 0, scrollLast_ = 0;  // its nodes
    size_t menuFirst_ = size_t(-1);            // the menu's first node, when it is shown
    std::string counterText_;                  // the clip counter's short form, while its digits do not fit
    std::string questionText_;                 // the menu's question without its hard line breaks
    bool returnAsked_ = false;                 // the menu asks about a return on the map
    ImVec2 returnAnchor_{0, 0};                // the press that asked it
    int columns_ = 4;
    std::vector<int> groups_;  // for each of the game's columns, the column on screen it stands in
    Rect barRect_;
    float width_ = 0, height_ = 0;

    // The pointer.
    float px_ = -1, py_ = -1;
    bool inside_ = false;
    bool down_ = false;
    float downX_ = 0, downY_ = 0, lastX_ = 0, lastY_ = 0;
    bool dragging_ = false, dragScroll_ = false;
    platform::ui::Object* pressed_ = nullptr;  // the button or drop-down the press began on
    platform::ui::Object* slider_ = nullptr;
    Rect sliderRect_;
    platform::ui::Object* focused_ =
        nullptr;              // the control the keyboard reaches; a slider: the arrows move it
    bool ringShown_ = false;  // the keys moved the focus: its ring is drawn
    size_t focusIndex_ = 0;   // its place in the order, for when it goes away
    int listChoice_ = -1;     // the entry the arrows chose in an open drop-down list
    std::vector<platform::ui::Object*> pressChain_, hoverChain_;
    std::deque<Event> pending_;

    // An open drop-down list.
    platform::ui::Object* openDropdown_ = nullptr;
    Rect dropdownRect_;
    std::vector<Rect> optionRects_;

    // The question before a costly tap, and a shade over the screen that takes presses beside it.
    QuestionBox question_;
    platform::ui::Object questionShade_{"QuestionShade"};
    size_t questionFirst_ = size_t(-1);
    bool askFirst_ = true;
    double now_ = 0;  // seconds, as of the last drawn frame
    // A control that came under a pointer standing still (a box that took the place of the one
    // just clicked) ignores a press for a moment, as the question's buttons do.
    std::vector<const platform::ui::Object*> underPointer_;  // every control there, covered or not
    const platform::ui::Object* fresh_ = nullptr;
    double freshSince_ = -1e9;
    float underX_ = -1, underY_ = -1;

    platform::ui::Object mapBands_[4] = {
        platform::ui::Object{"MapBandTop"}, platform::ui::Object{"MapBandBottom"},
        platform::ui::Object{"MapBandLeft"}, platform::ui::Object{"MapBandRight"}};
    PauseCard pause_;
    bool paused_ = false;
    EndingWatch ending_;
    std::optional<bool> projectsSeen_;  // in the last frame of the game screen

    bool saveWarning_ = false;
    LogHistory history_;
    NoticeBoard notices_;
    Rect historyRect_;                           // where the open history was drawn
    const platform::ui::Object* hot_ = nullptr;  // the usable control under the pointer, drawn lit
};

}  // namespace app
