#pragma once
// The window's own views over the game: statistics, keys and help, accessibility settings and
// the error report, with the error mark and the buttons' tips. One view is open at a time; while
// one is, the game gets no pointer input (it keeps running). Drawn with ImGui's windows, which get
// the pointer from here, so scripted input reaches them as it reaches the game.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/ErrorReport.h"
#include "app/Fonts.h"
#include "app/SaveViews.h"
#include "app/Settings.h"
#include "app/StatsView.h"
#include "app/ViewWindow.h"

namespace platform {
class Engine;
}

namespace app {

class ScreenView;

// Every key and mouse gesture of the window, as the help lists them.
struct HelpLine {
    const char* keys;
    const char* what;
};
const std::vector<HelpLine>& helpLines();

class Panels {
  public:
    enum class View { None, Statistics, Help, Accessibility, ErrorReport, Saves };

    // How the settings view changes the UI scale: by a step (+1, -1), or back to the display's (0).
    using ScaleChange = std::function<void(int step)>;
    Panels(Settings& settings, ScaleChange changeScale);
    ~Panels();

    // The error report and the crash handler, once the data directory is known.
    void startReports(const std::filesystem::path& dataDir);
    ErrorReport* errorReport() { return report_.get(); }

    void open(View v) { view_ = v; }
    View view() const { return view_; }
    // The settings' look in force: contrast, motion, battle colours, notation.
    void applySettings();
    // While the game is paused its slides and fades show their end at once: no time passes.
    void setPaused(bool on) {
        paused_ = on;
        applySettings();
    }

    // [SECTION] input
    // `finger`: the pointer is a touch, which has no hover: a press held still shows the tip instead.
    void pointerMoved(float x, float y, bool finger = false);
    void pointerDown(float x, float y, bool finger = false);
    void pointerUp();
    // The press going on (or just ended) showed a tip: letting go is not a tap.
    bool pressShowedTip() const { return longPressed_; }
    // The tip drawn in the last frame, or empty.
    const std::string& shownTip() const { return shownTip_; }
    // True when the game should not get the pointer: a view is open, or it is over a mark or tip.
    bool wantsPointer() const;
    // F1, F2, F3 and Esc (and the statistics' own keys): true when the key was for a view.
    bool handleKey(SDL_Keycode key);
    // The wheel, while a view is open: it scrolls the view.
    void wheel(float lines);
    void scrollView(float pixels) {
        scroll_ += pixels;
        settleFrames_ = std::max(settleFrames_, 2);  // ImGui moves a window's scroll in its next frame
    }
    // After the backend's NewFrame: ImGui's pointer is ours.
    void feedImGui();
    // A file dropped onto the window: a saved game to import.
    void fileDropped(const std::filesystem::path& file);
    // Where a control of a view was last drawn, by its name (for scripts).
    std::optional<Rect> control(std::string_view name) const;
    const std::map<std::string, Rect, std::less<>>& controls() const;

    // The view drawn in the last frame, with its title and rectangle; null when none is open.
    const ViewPlace* shownView() const { return place_.shown ? &place_ : nullptr; }

    // A frame is due for the views alone: an error to mark, a new second on the graphs, a tip
    // waiting for its moment.
    bool wantsFrame() const;

    // [SECTION] drawing, after the game's screen
    void draw(platform::Engine& engine, const ScreenView& screen, const FontSet& fonts, float width,
              float height, int scalePercent);

  private:
    void drawHelp(const FontSet& fonts, float width, float height);
    void drawAccessibility(const FontSet& fonts, float width, float height, int scalePercent);
    void drawTooltip(const ScreenView& screen, const FontSet& fonts);

    Settings& settings_;
    ScaleChange changeScale_;
    View view_ = View::None;
    StatsView stats_;
    SaveViews saves_;
    std::unique_ptr<ErrorReport> report_;
    float px_ = -1, py_ = -1;
    bool down_ = false, pressed_ = false;
    bool overImGui_ = false;  // the pointer was over one of the views' windows in the last frame
    const void* tipObject_ = nullptr;
    double tipSince_ = 0;
    bool tipPending_ = false;
    std::string shownTip_;
    // A finger's press: when, where, how far it has strayed since, and whether it showed a tip.
    bool finger_ = false;
    double downSince_ = 0;
    float downX_ = 0, downY_ = 0, strayed_ = 0;
    bool longPressed_ = false;
    int64_t graphedSecond_ = -1;  // the newest sample the statistics last drew
    float scroll_ = 0;            // pixels the open view is still to scroll (down)
    ViewPlace place_;
    View shownKind_ = View::None;  // the view drawn last
    float lastScale_ = 1;
    int settleFrames_ = 0;
    bool paused_ = false;
};

}  // namespace app
