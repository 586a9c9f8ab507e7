#include "app/Panels.h"

#include <algorithm>
#include <cmath>

#include "app/Accessibility.h"
#include "app/CrashReport.h"
#include "app/PanelLook.h"
#include "app/SaveExchange.h"
#include "app/ScreenView.h"
#include "app/Tooltips.h"
#include "core/GameController.h"
#include "platform/Engine.h"
#include "platform/Sequence.h"

namespace app {
namespace {

constexpr double kTipDelay = 0.5;  // seconds the pointer rests (or a finger presses) before a tip shows
constexpr float kDragStart = 6;    // a finger's travel that makes its press a drag, as the screen's
constexpr float kFingerGap = 40;   // between a finger and the tip it shows

}  // namespace

const std::vector<HelpLine>& helpLines() {
    static const std::vector<HelpLine> lines = {
        {"Click", "taps a button: makes a clip, buys a machine or a project"},
        {"Space", "makes a paperclip"},
        {"Esc", "opens and closes the menu; closes the history, a question, a map or a view"},
        {"F1", "this help"},
        {"F2", "statistics: graphs of the game so far; there 1, 2, 3 choose the time shown, L the scale"},
        {"F3", "accessibility: contrast, motion, battle colours and text size"},
        {"F11", "full screen on and off"},
        {"Ctrl + / Ctrl -", "larger or smaller text and controls (75 to 200 %)"},
        {"Ctrl 0", "text size follows the display again"},
        {"Mouse wheel, drag", "scroll the columns"},
        {"Page Up / Page Down", "scroll the columns a page"},
        {"Home / End", "to the top or the bottom of the columns"},
        {"Up / Down", "scroll the columns a little"},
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

void Panels::startReports(const std::filesystem::path& dataDir) {
    saves_.setDataDir(dataDir);
    report_ = std::make_unique<ErrorReport>(dataDir);
    installCrashHandler(dataDir);
    if (auto crash = takeCrashReport(dataDir)) {
        report_->setCrashReport(*crash);
        view_ = View::ErrorReport;  // told once, at the start after the crash
    }
}

void Panels::applySettings() {
    setLook({settings_.highContrast, settings_.colourBlindBattle});
    platform::setReducedMotion(settings_.reducedMotion);
}

// [SECTION] input -------------------------------------------------------------------------------------

void Panels::pointerMoved(float x, float y, bool finger) {
    px_ = x;
    py_ = y;
    finger_ = finger;
    if (down_) strayed_ = std::max(strayed_, std::hypot(x - downX_, y - downY_));
}

void Panels::pointerDown(float x, float y, bool finger) {
    pointerMoved(x, y, finger);
    down_ = pressed_ = true;
    downSince_ = ImGui::GetTime();
    downX_ = x;
    downY_ = y;
    strayed_ = 0;
    longPressed_ = false;
}

void Panels::pointerUp() {
    down_ = false;
}

bool Panels::wantsPointer() const {
    return view_ != View::None || overImGui_;
}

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
            if (view_ == View::None) return false;
            view_ = View::None;
            return true;
        default:
            break;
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

void Panels::feedImGui() {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = px_ >= 0 ? ImVec2{px_, py_} : ImVec2{-FLT_MAX, -FLT_MAX};
    // A press and release within one frame still counts as a click.
    io.MouseDown[0] = down_ || pressed_;
    pressed_ = false;
}

void Panels::fileDropped(const std::filesystem::path& file) {
    saves_.dropFile(file);
    view_ = View::Saves;
}

std::optional<Rect> Panels::control(std::string_view name) const {
    return view_ == View::Saves ? saves_.control(name) : std::nullopt;
}

const std::map<std::string, Rect, std::less<>>& Panels::controls() const {
    static const std::map<std::string, Rect, std::less<>> none;
    return view_ == View::Saves ? saves_.controls() : none;
}

bool Panels::wantsFrame() const {
    if (report_ && report_->fresh()) return true;
    if (tipPending_ || incomingWaits()) return true;
    if (view_ == View::Saves && saves_.wantsFrame()) return true;
    if (view_ != View::Statistics) return false;
    const GameController* g = GameController::game();
    return g && g->statistics && g->statistics->lastSecond() != graphedSecond_;
}

// [SECTION] drawing -----------------------------------------------------------------------------------

void Panels::draw(platform::Engine& engine, const ScreenView& screen, const FontSet& fonts, float width,
                  float height, int scalePercent) {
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
    if (incomingWaits() && view_ != View::Saves) {
        saves_.open(SaveViews::Mode::Import);
        view_ = View::Saves;
    }
    if (report_) report_->update();

    if (view_ != View::None && view_ != View::Statistics)
        ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, {width, height}, PanelLook::kShade);
    switch (view_) {
        case View::None:
            break;
        case View::Statistics: {
            GameController* g = GameController::game();
            graphedSecond_ = g && g->statistics ? g->statistics->lastSecond() : -1;
            if (!stats_.draw(g ? g->statistics.get() : nullptr, fonts, width, height)) view_ = View::None;
            break;
        }
        case View::Help:
            drawHelp(fonts, width, height);
            break;
        case View::Accessibility:
            drawAccessibility(fonts, width, height, scalePercent);
            break;
        case View::ErrorReport:
            if (!report_ || !report_->drawPanel(fonts, width, height)) view_ = View::None;
            break;
        case View::Saves:
            if (!saves_.draw(fonts, width, height)) view_ = View::None;
            break;
    }
    if (report_ && view_ != View::ErrorReport && report_->drawMark(fonts, width, height))
        view_ = View::ErrorReport;
    tipPending_ = false;
    if (view_ == View::None) drawTooltip(screen, fonts);
    overImGui_ = ImGui::GetIO().WantCaptureMouse;
}

void Panels::drawHelp(const FontSet& fonts, float width, float height) {
    const float s = fonts.scale;
    PanelLook look(fonts);
    ImGui::SetNextWindowPos({width / 2, height / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSizeConstraints({0, 0}, {width - 16 * s, height - 16 * s});
    bool open = true;
    ImGui::Begin("Keys and Help", nullptr, PanelLook::kPanel);
    ImGui::TextUnformatted("Make paperclips. Everything else follows from that.");
    ImGui::Spacing();
    if (ImGui::BeginTable("keys", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH)) {
        for (const HelpLine& line : helpLines()) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::PushFont(fonts.pick(Face::Bold, 15 * s));
            ImGui::TextUnformatted(line.keys);
            ImGui::PopFont();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(line.what);
        }
        ImGui::EndTable();
    }
    ImGui::Spacing();
    ImGui::TextUnformatted("The menu also opens the statistics, this help and the accessibility settings.");
    if (ImGui::Button("Close (Esc)")) open = false;
    ImGui::End();
    if (!open) view_ = View::None;
}

void Panels::drawAccessibility(const FontSet& fonts, float width, float height, int scalePercent) {
    const float s = fonts.scale;
    PanelLook look(fonts);
    ImGui::SetNextWindowPos({width / 2, height / 2}, ImGuiCond_Always, {0.5f, 0.5f});
    ImGui::SetNextWindowSizeConstraints({360 * s, 0}, {width - 16 * s, height - 16 * s});
    bool open = true;
    ImGui::Begin("Accessibility", nullptr, PanelLook::kPanel);
    bool changed = false;
    changed |= ImGui::Checkbox("High contrast", &settings_.highContrast);
    ImGui::TextUnformatted("    every text at a contrast of 7:1 or more");
    changed |= ImGui::Checkbox("Reduced motion", &settings_.reducedMotion);
    ImGui::TextUnformatted("    no blinking, fading or sliding");
    changed |= ImGui::Checkbox("Colour-blind-safe battle colours", &settings_.colourBlindBattle);
    ImGui::TextUnformatted("    the two sides in blue and orange");
    if (changed) applySettings();
    ImGui::Spacing();
    ImGui::Text("Text size: %d %%%s", scalePercent,
                settings_.uiScalePercent == 0 ? " (follows the display)" : "");
    if (ImGui::Button(" - ")) changeScale_(-1);
    ImGui::SameLine();
    if (ImGui::Button(" + ")) changeScale_(1);
    ImGui::SameLine();
    if (ImGui::Button("Follow the display")) changeScale_(0);
    ImGui::Spacing();
    if (ImGui::Button("Close (Esc)")) open = false;
    ImGui::End();
    if (!open) view_ = View::None;
}

void Panels::drawTooltip(const ScreenView& screen, const FontSet& fonts) {
    GameController* g = GameController::game();
    const std::vector<Node>& nodes = screen.nodes();
    const platform::ui::Object* over = nullptr;
    for (size_t i = nodes.size(); i-- > 0 && !over;) {
        const Node& n = nodes[i];
        if (!n.rect.contains(px_, py_) || !n.clip.contains(px_, py_)) continue;
        // The innermost node under the pointer; its button, or its nearest ancestor's.
        for (int k = int(i); k >= 0; k = nodes[size_t(k)].parent)
            if (nodes[size_t(k)].object->hasButton) {
                over = nodes[size_t(k)].object;
                break;
            }
        break;
    }
    const double now = ImGui::GetTime();
    if (over != tipObject_) {
        tipObject_ = over;
        tipSince_ = now;
    }
    shownTip_.clear();
    if (!g || !over) return;
    if (finger_) {
        // A finger held still on a button shows its tip, which stays once it lifts, until the next
        // touch; a finger that moved is dragging.
        if (down_ && !longPressed_) {
            if (strayed_ > kDragStart * fonts.scale) return;
            if (now - downSince_ < kTipDelay) {
                tipPending_ = true;
                return;
            }
        }
        if (!down_ && !longPressed_) return;
    } else if (down_) {
        return;
    }
    const std::string tip = tooltipFor(*g, over);
    if (tip.empty()) return;
    if (!finger_ && now - tipSince_ < kTipDelay) {
        tipPending_ = true;  // drawn again until it shows, even with nothing else moving
        return;
    }
    if (finger_) longPressed_ = true;
    shownTip_ = tip;
    PanelLook look(fonts);
    if (finger_) {
        // Above the finger, which would cover it, or below where there is no room; on the screen.
        const ImGuiStyle& style = ImGui::GetStyle();
        const ImVec2 text = ImGui::CalcTextSize(tip.c_str());
        const ImVec2 size{text.x + 2 * style.WindowPadding.x, text.y + 2 * style.WindowPadding.y};
        const ImVec2 display = ImGui::GetIO().DisplaySize;
        const float gap = kFingerGap * fonts.scale;
        float y = py_ - gap - size.y;
        if (y < 0) y = py_ + gap;
        const float x = std::clamp(px_ - size.x / 2, 0.0f, std::max(0.0f, display.x - size.x));
        ImGui::SetNextWindowPos({x, std::clamp(y, 0.0f, std::max(0.0f, display.y - size.y))});
    }
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(tip.c_str());
    ImGui::EndTooltip();
}

}  // namespace app
