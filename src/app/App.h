#pragma once
// The desktop program: the window, the main loop, input, the script runner and quitting.
// [SECTION] index: start-up / main loop / events / drawing / quitting
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CatchUp.h"
#include "app/CommandLine.h"
#include "app/Fonts.h"
#include "app/Music.h"
#include "app/Panels.h"
#include "app/SaveWarning.h"
#include "app/ScreenChanges.h"
#include "app/ScreenView.h"
#include "app/Settings.h"
#include "app/Window.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"

struct ImFontAtlas;

namespace app {

class ScriptRunner;

class App {
  public:
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs the game until the player (or the script) quits; returns the exit status.
    int run();

    // For the script runner.
    Window& window() { return window_; }
    bool paused() const { return paused_; }
    ScreenView& view() { return view_; }
    Panels& panels() { return panels_; }
    platform::Engine* engine() { return engine_.get(); }
    void requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    bool screenshotPending() const { return screenshotPath_.has_value(); }
    const std::string& lastScreenshotError() const { return screenshotError_; }
    unsigned long drawnFrames() const { return drawnFrames_; }

  private:
    // [SECTION] start-up
    bool startVideo();
    bool openStore();
    bool startWindow();
    void applyScale(int percent);
    void bakeFonts(float scale, const std::vector<FontSize>& sizes);
    void useFonts();  // the baked fonts become ImGui's, with their texture
    void reportFatal(const std::string& message);

    // [SECTION] main loop
    void loopOnce();
    bool waitWhileHidden();  // true when events may be waiting
    double frameBudget() const;
    void limitFrameRate(Uint64 frameStart);
    void waitForNextFrame(Uint64 frameStart);  // a frame with nothing to draw

    // [SECTION] events
    bool pumpEvents();  // true when any event came
    void handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void followDisplayScale();
    void changeScale(int step);  // a step larger (+1) or smaller (-1), or 0: follow the display
    void makePaperclip();
    // P: the game stands still (its steps, tournaments and battles) or goes on.
    void togglePause();
    // The menu's volume slider of a screen just built takes the kept volume and tells the music.
    void bindVolume();

    // [SECTION] drawing
    void drawFrame();

    // [SECTION] quitting
    void saveOnQuit();
    int shutDown();

    Options options_;
    Settings settings_;
    std::filesystem::path settingsPath_;
    std::unique_ptr<platform::PrefStore> prefs_;
    Window window_;
    Fonts fonts_;
    std::unique_ptr<ImFontAtlas> atlas_;  // ImGui's, kept here so it can be baked before ImGui starts
    FontSet fontSet_;
    Music music_;
    std::unique_ptr<platform::Engine> engine_;
    ScreenView view_;
    std::unique_ptr<ScriptRunner> script_;

    bool sdlStarted_ = false;
    bool imguiStarted_ = false;
    bool quitting_ = false;
    int exitStatus_ = 0;
    int scalePercent_ = 100;
    std::optional<int> pendingScale_;
    Uint64 lastTick_ = 0;
    Uint64 frequency_ = 1;
    unsigned long drawnFrames_ = 0;
    // What the last drawn frame showed; a frame is drawn when it changes, or when drawDue_ is set.
    const void* drawnScreen_ = nullptr;
    Look drawnLook_;
    // A drawn frame dearer than this (on average) draws new numbers at most kNumbersPerSecond.
    static constexpr double kDearDrawSeconds = 0.004;
    static constexpr double kNumbersPerSecond = 20;
    double drawSeconds_ = 0;   // what drawing a frame takes, averaged over the last few
    bool softwareGl_ = false;  // the GL driver draws in software: every frame is dear
    Uint64 lastDrawnAt_ = 0;
    uint64_t drawnNotices_ = 0;
    bool drawDue_ = true;
    bool saveWarningShown_ = false;
    int fastSwaps_ = 0;  // frames in a row whose swap did not wait: vsync is not really there
    bool limitFrames_ = false;
    bool paused_ = false;
    Uint64 pausedSave_ = 0;              // when the paused game was last saved
    const void* volumeBound_ = nullptr;  // the screen whose volume slider is bound
    std::optional<std::string> screenshotPath_;
    std::string screenshotError_;
    SaveWarning saveWarning_;
    CatchUp catchUp_;
    Panels panels_{settings_, [this](int step) { changeScale(step); }};
};

}  // namespace app
