/*
 * Runs the ImGui views that lie over the game, with at most one open at a time, held in view_.
 * Input calls store the pointer, scroll the open view or switch views; feedImGui hands the pointer
 * to ImGui, and draw then shows the chosen view. A view that answers false, or whose close button
 * is pressed, sets view_ back to None. All views share scroll_ and place_, and tips appear only
 * while no view is open. wantsFrame tells a caller that draws on demand whether something still
 * needs another frame.
 */
#include "app/Panels.h"

#include <algorithm>
#include <cmath>

#include "app/Accessibility.h"
#include "app/CrashReport.h"
#include "app/PanelLook.h"
#include "app/SaveExchange.h"
#include "app/ScreenView.h"
#include "app/Tooltips.h"
#include "app/ViewWindow.h"
#include "core/GameController.h"
#include "format/Notation.h"
#include "platform/Engine.h"
#include "platform/Sequence.h"

namespace app {
namespace {

constexpr double kTipDelay = 0.5;  // seconds the pointer rests (or a finger presses) before a tip shows
constexpr float kDragStart = 6;    // a finger's travel that makes its press a drag, as the screen's
constexpr float kLineStep = 40;    // an arrow key's scroll, in layout units
constexpr float kWheelStep = 48;   // a turn of the wheel's

}  // namespace

// Built at the first call and shared afterwards. The help view both measures and draws this list,
// so a new line needs no change there.
const std::vector<HelpLine>& helpLines() {
    static const std::vector<HelpLine> lines = {
        {"Click", "taps a button: makes a clip, buys a machine or a project"},
        {"Space", "makes a paperclip; with a control focused by Tab, takes that control"},
        {"Tab / Shift+Tab", "moves the focus ring to the next or the previous usable control"},
        {"Return", "takes the focused control as a click would; in an open list, the entry chosen"},
        {"Left / Right", "move the focused slider a twentieth a press"},
        {"Esc", "opens and closes the menu; closes the history, a question, a map or a view"},
        {"F1", "this help"},
        {"F2", "statistics: graphs of the game so far; there 1, 2, 3 choose the time shown, L the scale"},
        {"F3", "accessibility: contrast, motion, battle colours and text size"},
        {"F11", "full screen on and off"},
        {"P", "pauses the game and goes on again: its steps, tournaments and battles stand still"},
        {"Ctrl + / Ctrl -", "larger or smaller text and controls (75 to 200 %)"},
        {"Ctrl 0", "text size follows the display again"},
        {"Mouse wheel, drag", "scroll the columns, or the open view"},
        {"Page Up / Page Down", "scroll the columns (or the open view) a page"},
        {"Home / End", "to the top or the bottom of the columns"},
        {"Up / Down", "scroll the columns a little; in an open list, choose an entry"},
        {"Drag a slider", "sets it; a click on its track moves the knob there"},
        {"Click a list", "opens it; a click on an entry chooses it"},
        {"Any key, a click", "on the opening screen goes on to the game at once"},
        {"History", "the button under Menu: the log's last messages, in a list that scrolls"},
        {"Point at a button", "a tip for machines and projects' prices"},
        {"Point at the results", "of a tournament shows its grid again"},
        {"Drag the map", "moves the map of universes; a click on a square picks it"},
        {"Drop a file", "onto the window: a saved game exported before, to import"},
        {"\xE2\x9A\xA0 Error report", "shows an error the game logged, with a button that copies it"},
    };
    return lines;
}

Panels::Panels(Settings& settings, ScaleChange changeScale)
    : settings_(settings), changeScale_(std::move(changeScale)) {}

Panels::~Panels() = default;

// Until this has run report_ is null, which draw and wantsFrame check for. The report must exist
// before a crash found from an earlier run can be put into it.
void Panels::startReports(const std::filesystem::path& dataDir) {
    saves_.setDataDir(dataDir);
    report_ = std::make_unique<ErrorReport>(dataDir);
    installCrashHandler(dataDir);
    if (auto crash = takeCrashReport(dataDir)) {
        report_->setCrashReport(*crash);
        view_ = View::ErrorReport;  // told once, at the start after the crash
    }
}

// Copies the settings to the places that drawing and number formatting read, so it must run again
// after settings_ or paused_ changes. A notation name that is not recognised falls back to the
// game's own form.
void Panels::applySettings() {
    setLook({settings_.highContrast, settings_.colourBlindBattle});
    // A paused game counts as reduced motion even when the player has not asked for it.
    platform::setReducedMotion(settings_.reducedMotion || paused_);
    format::setNotation(format::notationNamed(settings_.numberNotation).value_or(format::Notation::Game));
}

// [SECTION] input -------------------------------------------------------------------------------------

void Panels::pointerMoved(float x, float y, bool finger) {
    px_ = x;
    py_ = y;
    finger_ = finger;
    // Keeps the farthest distance of the press, not the present one, so a finger that wanders off
    // and returns still counts as dragging. A move of 3 across and 4 down gives 5, still under
    // kDragStart at scale 1.
    if (down_) strayed_ = std::max(strayed_, std::hypot(x - downX_, y - downY_));
}

void Panels::pointerDown(float x, float y, bool finger) {
    pointerMoved(x, y, finger);
    down_ = pressed_ = true;
    downSince_ = ImGui::GetTime();
    downX_ = x;
    downY_ = y;
    // Cleared after pointerMoved, which may have measured against the point of an earlier press
    // that never ended.
    strayed_ = 0;
    longPressed_ = false;
}

void Panels::pointerUp() {
    // pressed_ stays set, so feedImGui still sees a press that ended before it ran.
    down_ = false;
}

bool Panels::wantsPointer() const {
    // overImGui_ dates from the last draw. It covers ImGui items shown without a view, such as the
    // error mark.
    return view_ != View::None || overImGui_;
}

// Answers true when the key is used up and false when the caller may use it. The function keys
// come first, so they work from inside any view: F2 during help goes straight to the statistics,
// and a second F2 closes them.
bool Panels::handleKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_F1:
            view_ = view_ == View::Help ? View::None : View::Help;
            return true;
        case SDLK_F2:
            view_ = view_ == View::Statistics ? View::None : View::Statistics;
            return true;
        case SDLK_F3:
            view_ = view_ == View::Accessibility ? View::None : View::Accessibility;
            return true;
        case SDLK_ESCAPE:
            // With nothing to close, Esc is left to the caller.
            if (view_ == View::None) return false;
            view_ = View::None;
            return true;
        default:
            break;
    }
    // While a view is open, the keys that scroll scroll it, not the columns behind it.
    if (view_ != View::None) {
        // Nine tenths of the visible height, so some lines stay in sight: a view 600 high moves by
        // 540. The floor of 40 keeps the keys working when place_ holds no height yet.
        const float page = std::max(40.0f, place_.rect.h * 0.9f);
        switch (key) {
            case SDLK_PAGEUP:
                scrollView(-page);
                return true;
            case SDLK_PAGEDOWN:
                scrollView(page);
                return true;
            case SDLK_HOME:
                // The view's length is not known here, so a distance beyond any real one stands
                // for the top, and its opposite for the end.
                scrollView(-1e9f);
                return true;
            case SDLK_END:
                scrollView(1e9f);
                return true;
            case SDLK_UP:
                scrollView(-kLineStep * lastScale_);
                return true;
            case SDLK_DOWN:
                scrollView(kLineStep * lastScale_);
                return true;
            case SDLK_LEFT:
            case SDLK_RIGHT:
                return true;  // no slider of the game moves behind a view
            default:
                break;
        }
    }
    // The statistics' own keys: 1, 2 and 3 choose the time shown, L the scale.
    if (view_ != View::Statistics) return false;
    switch (key) {
        case SDLK_1:
            stats_.range = stats::History::Range::LastTenMinutes;
            return true;
        case SDLK_2:
            stats_.range = stats::History::Range::LastHour;
            return true;
        case SDLK_3:
            stats_.range = stats::History::Range::WholeGame;
            return true;
        case SDLK_l:
            stats_.logarithmic = !stats_.logarithmic;
            return true;
        default:
            return false;
    }
}

// Call once a frame, before ImGui starts it, since that is when ImGui reads these fields.
void Panels::feedImGui() {
    ImGuiIO& io = ImGui::GetIO();
    // A negative px_ means there is no pointer, which ImGui expects as -FLT_MAX.
    io.MousePos = px_ >= 0 ? ImVec2{px_, py_} : ImVec2{-FLT_MAX, -FLT_MAX};
    // A press and release within one frame still counts as a click.
    io.MouseDown[0] = down_ || pressed_;
    // Dropped only after it was read: a quick click is down for this frame and up in the next.
    pressed_ = false;
}

void Panels::wheel(float lines) {
    // Positive lines turn the wheel upwards while scrollView counts downwards, hence the minus:
    // one line at scale 1 moves the view by -48.
    scrollView(-lines * kWheelStep * lastScale_);
}

void Panels::fileDropped(const std::filesystem::path& file) {
    saves_.dropFile(file);
    view_ = View::Saves;
}

std::optional<Rect> Panels::control(std::string_view name) const {
    // With another view open the rectangles would be those of an earlier drawing, so none is
    // given.
    return view_ == View::Saves ? saves_.control(name) : std::nullopt;
}

const std::map<std::string, Rect, std::less<>>& Panels::controls() const {
    // The function returns a reference, so the empty answer needs a map that outlives the call.
    static const std::map<std::string, Rect, std::less<>> none;
    return view_ == View::Saves ? saves_.controls() : none;
}

bool Panels::wantsFrame() const {
    if (report_ && report_->fresh()) return true;
    // A tip still waiting for its delay needs frames to count it down, or it would not show until
    // the next input.
    if (tipPending_ || incomingWaits()) return true;
    // A view that opened or scrolls takes a few frames to fit its window and reach its place.
    if (settleFrames_ > 0 || scroll_ != 0 || view_ != shownKind_) return true;
    if (view_ == View::Saves && saves_.wantsFrame()) return true;
    if (view_ != View::Statistics) return false;
    const GameController* g = GameController::game();
    // The graphs are drawn again only when lastSecond has moved on from the value draw noted, not
    // at every frame.
    return g && g->statistics && g->statistics->lastSecond() != graphedSecond_;
}

// [SECTION] drawing -----------------------------------------------------------------------------------

void Panels::draw(platform::Engine& engine, const ScreenView& screen, const FontSet& fonts, float width,
                  float height, int scalePercent) {
    // Requests are handled before the view is compared with shownKind_, so a view asked for now
    // opens, resets its scroll and is drawn in this same frame. Any other text changes nothing.
    const std::string asked = engine.takeRequestedView();
    if (asked == "statistics") view_ = View::Statistics;
    if (asked == "help") view_ = View::Help;
    if (asked == "accessibility") view_ = View::Accessibility;
    for (const auto& [name, mode] :
         {std::pair{"export", SaveViews::Mode::Export}, std::pair{"import", SaveViews::Mode::Import},
          std::pair{"restorepoints", SaveViews::Mode::RestorePoints}})
        if (asked == name) {
            saves_.open(mode);
            view_ = View::Saves;
        }
    // Skipped while the saves view is open; otherwise it would be opened anew at every frame for
    // as long as incomingWaits holds.
    if (incomingWaits() && view_ != View::Saves) {
        saves_.open(SaveViews::Mode::Import);
        view_ = View::Saves;
    }
    if (report_) report_->update();

    lastScale_ = fonts.scale;
    if (view_ != shownKind_) {
        // Each view opens at its top.
        scroll_ = 0;
        shownKind_ = view_;
        // Counts down by one in each later frame, and wantsFrame asks for more while it is above
        // zero: 3, 2, 1, 0 makes four frames, the opening one included.
        settleFrames_ = 3;
    } else if (settleFrames_ > 0) {
        --settleFrames_;
    }
    // Emptied each frame so that a closed view leaves no old area behind; the open view fills it
    // in again.
    place_ = {};
    // ImGui's background list lies under all its windows, so the shade darkens the game but not
    // the view.
    if (view_ != View::None && view_ != View::Statistics)
        ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {width, height}, PanelLook::kShade);
    switch (view_) {
        case View::None:
            break;
        case View::Statistics: {
            GameController* g = GameController::game();
            // Noted at each drawing for wantsFrame to compare with; -1 stands for no game or no
            // statistics.
            graphedSecond_ = g && g->statistics ? g->statistics->lastSecond() : -1;
            if (!stats_.draw(g ? g->statistics.get() : nullptr, fonts, width, height, scroll_, place_))
                view_ = View::None;
            break;
        }
        case View::Help:
            drawHelp(fonts, width, height);
            break;
        case View::Accessibility:
            drawAccessibility(fonts, width, height, scalePercent);
            break;
        case View::ErrorReport:
            if (!report_ || !report_->drawPanel(fonts, width, height, scroll_, place_)) view_ = View::None;
            break;
        case View::Saves:
            if (!saves_.draw(fonts, width, height, scroll_, place_)) view_ = View::None;
            break;
    }
    // Comes after the switch, so the mark can appear beside any other view. A true answer opens
    // the report in the next frame.
    if (report_ && view_ != View::ErrorReport && report_->drawMark(fonts, width, height))
        view_ = View::ErrorReport;
    // Cleared before drawTooltip, which sets it again while a tip is still waiting.
    tipPending_ = false;
    if (view_ == View::None) drawTooltip(screen, fonts);
    overImGui_ = ImGui::GetIO().WantCaptureMouse;
}

void Panels::drawHelp(const FontSet& fonts, float width, float height) {
    const float s = fonts.scale;
    // Declared outside the inner braces so that the ViewWindow within is destroyed first, while
    // the pushed style and font are still in place.
    PanelLook look(fonts);
    bool open = true;
    {
        ViewWindow view("Keys and Help", fonts, width, height, 760, scroll_, place_);
        viewText(fonts, "Make paperclips. Everything else follows from that.");
        ImGui::Spacing();
        ImFont* bold = fonts.pick(Face::Bold, 15 * s);
        // The widest key text in bold, measured anew each frame because the scale may have
        // changed. It sets the first column's width and decides between the two layouts.
        float keysW = 0;
        for (const HelpLine& line : helpLines())
            keysW = std::max(keysW, bold->CalcTextSizeA(15 * s, FLT_MAX, 0, line.keys).x);
        // Side by side while the descriptions keep a good width; else each key above its words.
        if (view.width() >= 2.5f * keysW) {
            // With keys 200 wide the table needs a view of 500, which leaves somewhat under 300
            // for the descriptions. EndTable may be called only when BeginTable answered true.
            if (ImGui::BeginTable("keys", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH)) {
                ImGui::TableSetupColumn("keys", ImGuiTableColumnFlags_WidthFixed, keysW);
                ImGui::TableSetupColumn("what", ImGuiTableColumnFlags_WidthStretch);
                for (const HelpLine& line : helpLines()) {
                    ImGui::TableNextRow();
                    ImGui::TableNextColumn();
                    viewText(fonts, line.keys, Face::Bold);
                    ImGui::TableNextColumn();
                    viewText(fonts, line.what);
                }
                ImGui::EndTable();
            }
        } else {
            for (const HelpLine& line : helpLines()) {
                viewText(fonts, line.keys, Face::Bold);
                viewText(fonts, line.what, Face::Regular, 16 * s);
                ImGui::Spacing();
            }
        }
        ImGui::Spacing();
        viewText(fonts, "The menu also opens the statistics, this help and the accessibility settings.");
        if (ImGui::Button("Close (Esc)")) open = false;
    }
    if (!open) view_ = View::None;
}

// The controls write straight into settings_, and one call at the end applies whatever changed.
// The text size goes through changeScale_ instead.
void Panels::drawAccessibility(const FontSet& fonts, float width, float height, int scalePercent) {
    PanelLook look(fonts);
    bool open = true;
    {
        ViewWindow view("Accessibility", fonts, width, height, 480, scroll_, place_);
        bool changed = false;
        // The width of a check box and the gap after it, so each explanation starts under its
        // label.
        const float note = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x;
        auto setting = [&](const char* name, bool* value, const char* what) {
            // The box is drawn whatever changed already holds. A short-circuiting || would leave
            // out the boxes after the one just clicked.
            changed |= checkbox(fonts, name, value);
            viewText(fonts, what, Face::Regular, note);
        };
        setting("High contrast", &settings_.highContrast, "every text at a contrast of 7:1 or more");
        setting("Reduced motion", &settings_.reducedMotion, "no blinking, fading or sliding");
        setting("Colour-blind-safe battle colours", &settings_.colourBlindBattle,
                "the two sides in blue and orange");
        setting("Ask before costly actions", &settings_.askBeforeCostly,
                "a question before machines are taken apart, before the drifters are answered and before "
                "a move to another universe");
        // The big counters, each choice shown with the same number in its own form.
        ImGui::Spacing();
        viewText(fonts, "Numbers", Face::Bold);
        for (const format::Notation n : {format::Notation::Game, format::Notation::Scientific,
                                         format::Notation::Engineering, format::Notation::Letters}) {
            // Indexed by the enum's value, so the names must stay in the order of
            // format::Notation.
            static constexpr const char* kNames[] = {"The game's own", "Scientific", "Engineering",
                                                     "Letters"};
            const std::string label = std::string(kNames[int(n)]) + ": " + format::shortForm(4.5853e41, n);
            // The setting holds the notation's name rather than its number, so the comparison is
            // between names.
            if (radio(fonts, label.c_str(), settings_.numberNotation == format::notationName(n))) {
                settings_.numberNotation = format::notationName(n);
                changed = true;
            }
        }
        if (changed) applySettings();
        ImGui::Spacing();
        // Shows the percentage in effect, also while uiScalePercent is 0 and the display decides
        // it.
        viewText(fonts, "Text size: " + std::to_string(scalePercent) + "\u00A0%" +
                            (settings_.uiScalePercent == 0 ? " (follows the display)" : ""));
        // The argument is a direction: -1 smaller, 1 larger, and 0 back to following the display.
        if (ImGui::Button(" - ")) changeScale_(-1);
        sameLineIfFits(buttonWidth(" + "));
        if (ImGui::Button(" + ")) changeScale_(1);
        sameLineIfFits(buttonWidth("Follow the display"));
        if (ImGui::Button("Follow the display")) changeScale_(0);
        ImGui::Spacing();
        if (ImGui::Button("Close (Esc)")) open = false;
    }
    if (!open) view_ = View::None;
}

// Finds the button under the pointer, waits until the pointer has rested or the finger has pressed
// long enough, then places the tip around the button. Each early return means no tip in this
// frame; those that also set tipPending_ ask for another try.
void Panels::drawTooltip(const ScreenView& screen, const FontSet& fonts) {
    GameController* g = GameController::game();
    const std::vector<Node>& nodes = screen.nodes();
    const platform::ui::Object* over = nullptr;
    Rect overRect;
    // Goes from the last node to the first. The test comes before the decrement, so the unsigned
    // index cannot wrap: three nodes give 2, 1, 0.
    for (size_t i = nodes.size(); i-- > 0 && !over;) {
        const Node& n = nodes[i];
        // The clip test leaves out the part of a node that is scrolled out of its panel.
        if (!n.rect.contains(px_, py_) || !n.clip.contains(px_, py_)) continue;
        // The innermost node under the pointer; its button, or its nearest ancestor's.
        for (int k = int(i); k >= 0; k = nodes[size_t(k)].parent)
            if (nodes[size_t(k)].object->hasButton) {
                over = nodes[size_t(k)].object;
                overRect = nodes[size_t(k)].rect;
                break;
            }
        // The first node hit settles the search even when neither it nor an ancestor has a button,
        // so a button beneath it gets no tip.
        break;
    }
    const double now = ImGui::GetTime();
    // Moving to another button, or off all of them, starts the wait again.
    if (over != tipObject_) {
        tipObject_ = over;
        tipSince_ = now;
    }
    // Emptied before the returns below, so shownTip_ holds text only in frames that show a tip.
    shownTip_.clear();
    if (!g || !over) return;
    if (finger_) {
        // A finger held still on a button shows its tip, which stays once it lifts, until the next
        // touch; a finger that moved is dragging.
        if (down_ && !longPressed_) {
            // The limit grows with the scale: at 1.5 a finger may travel 9 pixels.
            if (strayed_ > kDragStart * fonts.scale) return;
            if (now - downSince_ < kTipDelay) {
                tipPending_ = true;
                return;
            }
        }
        // A finger that lifted before its tip appeared was a plain tap.
        if (!down_ && !longPressed_) return;
    } else if (down_) {
        // A held mouse button is a click or a drag, so no tip comes up.
        return;
    }
    // Asked for again in every frame that gets this far, so a tip on screen follows changes in the
    // game.
    const std::string tip = tooltipFor(*g, over);
    if (tip.empty()) return;
    if (!finger_ && now - tipSince_ < kTipDelay) {
        tipPending_ = true;  // drawn again until it shows, even with nothing else moving
        return;
    }
    // Set only once there is a tip to show. Later frames of the same press then skip the delay and
    // the travel check.
    if (finger_) longPressed_ = true;
    shownTip_ = tip;
    PanelLook look(fonts);
    // Beside the button, never over it or what it holds (a project's own description): right of
    // it where there is room, else left, else under it, else above (above first for a finger, whose
    // hand covers what lies under it); always inside the window.
    const float s = fonts.scale;
    // Read after PanelLook has pushed its padding, so that the size worked out below matches the
    // tooltip window.
    const ImVec2 pad = ImGui::GetStyle().WindowPadding;
    const float width = screen.width(), height = screen.height();
    const float margin = 8 * s, gap = 6 * s;
    // At scale 1 a window 800 wide allows the full 380, and one 320 wide gives 320 - 16 - 32 =
    // 272. It does not go below 80.
    const float wrap = std::max(80 * s, std::min(380 * s, width - 2 * margin - 2 * pad.x));
    const ImVec2 size = tipSize(fonts, tip, wrap);
    const float w = size.x + 2 * pad.x, h = size.y + 2 * pad.y;
    // The lower bound wins when the tip is too large and hi falls below lo, a case std::clamp does
    // not permit.
    auto clampTo = [](float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); };
    const ImVec2 under{clampTo(overRect.x, margin, width - margin - w), overRect.bottom() + gap};
    const ImVec2 above{clampTo(overRect.x, margin, width - margin - w),
                       std::max(margin, overRect.y - gap - h)};
    // aboveFits tests the unclamped position, because above is already held at the margin and
    // would seem to fit every time.
    const bool underFits = under.y + h <= height - margin, aboveFits = overRect.y - gap - h >= margin;
    ImVec2 at;
    // For a button ending at 300 and a tip 200 wide at scale 1, 300 + 6 + 200 = 506 is within 792,
    // so the tip goes to the right.
    if (overRect.right() + gap + w <= width - margin) {
        at = {overRect.right() + gap, clampTo(overRect.y, margin, height - margin - h)};
    } else if (overRect.x - gap - w >= margin) {
        at = {overRect.x - gap - w, clampTo(overRect.y, margin, height - margin - h)};
    } else if (finger_ && aboveFits) {
        at = above;
    } else {
        at = underFits ? under : above;
    }
    // Must come before BeginTooltip, which otherwise places the window by the mouse.
    ImGui::SetNextWindowPos(at);
    ImGui::BeginTooltip();
    // Uses the wrap width that tipSize measured with, so the lines break as calculated.
    viewText(fonts, tip, Face::Regular, 0, wrap);
    ImGui::EndTooltip();
}

}  // namespace app
