#include "app/App.h"

#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "app/Aside.h"
#include "app/BattleView.h"
#include "app/CatchUpCard.h"
#include "app/GameStore.h"
#include "app/HostNotices.h"
#include "app/HostWindow.h"
#include "app/MainLoop.h"
#include "app/ScreenChanges.h"
#include "app/Screenshot.h"
#include "app/ScriptRunner.h"
#include "app/UiScale.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/SaveManager.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Signals.h"
#include "platform/ui/Screen.h"
#include "view/ClickNextScene.h"
#include "view/GameScreen.h"

namespace app {
namespace {

constexpr double kHiddenWakeSeconds = 0.100;      // minimized: the steps due run ten at a time
constexpr int kCatchUpMillisecondsPerFrame = 10;  // of the time away, beside the frame's own drawing
const auto kProgramStart = std::chrono::steady_clock::now();

long millisecondsSinceStart() {
    return long(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count());
}
constexpr int kMinScaleStep = 5;
constexpr double kPausedSaveSeconds = 2.5;  // as the slow steps save a running game

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

App::App(Options options) : options_(std::move(options)) {}

App::~App() {
    script_.reset();
    engine_.reset();  // the game goes before the store it writes to
    if (imguiStarted_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    music_.close();
    window_.destroy();
    if (sdlStarted_) SDL_Quit();
}

// [SECTION] start-up -------------------------------------------------------------------------------

void App::reportFatal(const std::string& message) {
    std::fprintf(stderr, "orvandel: %s\n", message.c_str());
    // A script runs unattended: a message box would wait for a hand that never comes.
    if (options_.script) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Orvandel", message.c_str(),
                             window_.sdl() ? window_.sdl() : nullptr);
}

bool App::openStore() {
    const std::filesystem::path dataDir = options_.dataDir ? *options_.dataDir : platform::defaultDataDir();
    std::string error;
    prefs_ = openGameStore(dataDir, &error);
    if (!prefs_) {
        reportFatal(error + "\nClose the other game first, or start this one with another --data-dir.");
        return false;
    }
    // The data directory is ours now: the log file, the error report and the crash report go there.
    panels_.startReports(dataDir);
    return true;
}

bool App::startVideo() {
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The game runs while unfocused; a click that focuses the window is also a tap.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::string message = std::string("Cannot open a window: ") + SDL_GetError();
        if (!hasDisplay())
            message +=
                "\nThere is no display (DISPLAY and WAYLAND_DISPLAY are not set). Start Orvandel "
                "from a desktop session, run it under xvfb-run -a for tests, or play without a "
                "window with orvandel-console.";
        reportFatal(message);
        return false;
    }
    sdlStarted_ = true;
    // With no display SDL falls back to drawing into memory, where nobody would see the game.
    // Asked for by name (SDL_VIDEODRIVER), that is the player's business.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(chosen && *chosen)) {
        reportFatal(
            "There is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set). "
            "Start Orvandel from a desktop session, connect with ssh -X, run it under xvfb-run -a, "
            "or play without a window with orvandel-console.");
        return false;
    }
    return true;
}

bool App::startWindow() {
    // The fonts are read, and the sizes the first screen shows baked, while the window opens.
    const int firstPercent = clampScalePercent(
        effectiveScalePercent(options_.scalePercent, settings_.uiScalePercent, displayDpi(0)));
    const float firstScale = float(firstPercent) / 100.0f;
    platform::ui::Screen* screen = engine_->find<platform::ui::Screen>();
    const std::vector<FontSize> firstSizes =
        screen ? sizesShown(screen->root(), firstScale) : std::vector<FontSize>{};
    atlas_ = std::make_unique<ImFontAtlas>();
    std::string fontError;
    // No ImGui context exists until the fonts are done: the baking shares nothing with this thread.
    fonts_.setDensity(hostPixelDensity());
    std::future<bool> fonts = runAside([&] {
        if (!fonts_.load(settings_.fontRegular, settings_.fontBold, settings_.fontMono,
                         settings_.fontMonoBold, &fontError))
            return false;
        fontSet_ = fonts_.bake(*atlas_, firstScale, firstSizes);
        return true;
    });
    std::string error;
    const bool fullscreen = options_.fullscreen.value_or(settings_.fullscreen);
    const bool opened = window_.create(settings_, fullscreen, &error);
    const bool fontsRead = fonts.get();
    if (!opened || !fontsRead) {
        reportFatal(opened ? fontError : error);
        return false;
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext(atlas_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // our own settings file remembers what matters
    io.LogFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window_.sdl(), window_.gl());
    ImGui_ImplOpenGL3_Init(glslVersion());
    imguiStarted_ = true;
    scalePercent_ = firstPercent;
    // The window may have opened on a display of another DPI than the first one.
    const int percent = effectiveScalePercent(options_.scalePercent, settings_.uiScalePercent, window_.dpi());
    if (clampScalePercent(percent) != scalePercent_)
        applyScale(percent);
    else
        useFonts();
    return true;
}

void App::applyScale(int percent) {
    scalePercent_ = clampScalePercent(percent);
    bakeFonts(float(scalePercent_) / 100.0f, fontSet_.baked());
}

void App::bakeFonts(float scale, const std::vector<FontSize>& sizes) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    fontSet_ = fonts_.bake(*atlas_, scale, sizes);
    useFonts();
}

void App::useFonts() {
    ImGui::GetIO().FontDefault = fontSet_.pick(Face::Regular, 15 * fontSet_.scale);
    ImGui_ImplOpenGL3_CreateFontsTexture();
    view_.fontsChanged();
}

// [SECTION] main loop ------------------------------------------------------------------------------

int App::run() {
    // SDL turns SIGINT and SIGTERM into a quit; closing the terminal quits the same way.
    platform::catchQuitSignals({SIGHUP});
    if (options_.script) {
        std::ifstream in(*options_.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "orvandel: cannot read the script %s\n", options_.script->c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        Script script = parseScript(text.str());
        if (!script.errors.empty()) {
            for (const auto& e : script.errors)
                std::fprintf(stderr, "orvandel: %s: %s\n", options_.script->c_str(), e.c_str());
            return 2;
        }
        script_ = std::make_unique<ScriptRunner>(*this, std::move(script));
    }

    settingsPath_ = Settings::defaultPath();
    std::string warning;
    settings_ = Settings::load(settingsPath_, &warning);
    if (!warning.empty()) platform::logWarning(settingsPath_.string() + ": " + warning);
    panels_.applySettings();

    // No display, no game: checked before the data directory is touched.
    if (!startVideo() || !openStore()) return 1;
    const uint64_t seed =
        options_.seed ? *options_.seed : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    engine_ = std::make_unique<platform::Engine>(seed);
    engine_->setPrefs(prefs_.get());
    engine_->setDevelopmentMode(options_.dev);
    engine_->setMusicPlayer([this] { music_.play(); });
    registerGameScenes(*engine_);
    engine_->loadSceneNow(kStartScreenScene);
    if (!startWindow()) return 1;
    view_.pauseCard().onGoOn([this] { togglePause(); });
    // Mesa's software rasterizers draw on threads of their own, after the frame is handed over: the
    // time a frame takes here does not show what it costs, the renderer's name does.
    if (const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        const std::string name = renderer;
        softwareGl_ = name.find("llvmpipe") != std::string::npos ||
                      name.find("softpipe") != std::string::npos ||
                      name.find("Software") != std::string::npos;
        if (softwareGl_)
            platform::logInfo("Drawn in software (" + name +
                              "): new numbers and slow fades alone at most 20 a second");
    }

    frequency_ = SDL_GetPerformanceFrequency();
    lastTick_ = SDL_GetPerformanceCounter();
    loopOnce();
    music_.setVolume(float(settings_.musicVolume));
    music_.open();  // after the first frame, which need not wait for it
    return runFrames(
        [this] {
            if (!quitting_) loopOnce();
            return !quitting_;
        },
        [this] { return shutDown(); });
}

void App::loopOnce() {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    if (script_) script_->step();
    // Hidden, nothing is drawn: the loop sleeps between batches of steps, and the screen's looks
    // wait. When the sleep ends without an event there is nothing to read.
    const bool hidden = window_.hidden();
    engine_->setScreenShown(!hidden);
    const bool events = !hidden || waitWhileHidden();
    view_.flushPending();
    if (events && pumpEvents()) drawDue_ = true;
    if (platform::quitSignal() != 0) quitting_ = true;
    if (quitting_) return;
    for (HostNotice& n : takeHostNotices()) engine_->notices().post(std::move(n.title), std::move(n.text));

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = double(now - lastTick_) / double(frequency_);
    lastTick_ = now;
    // Paused, the game's time stands still: no steps, no timers, no battle moves, and no time
    // owed is made up. What the player taps still happens, and is saved as often as the game
    // would save it.
    if (paused_) {
        engine_->frame(0.0f);
        if (double(now - pausedSave_) / double(frequency_) >= kPausedSaveSeconds) {
            pausedSave_ = now;
            GameController* g = GameController::game();
            if (g && g->saveManager && g->initialized && !g->saveManager->SavingStopped())
                g->saveManager->SaveGame(0);
        }
    } else if (hostPacesFrames() && elapsed > settings_.maxFrameSeconds) {
        // A host that gives no frames while the page is hidden gets the time it missed made up.
        catchUp_.owe(elapsed);
    } else {
        engine_->frame(float(std::min(elapsed, settings_.maxFrameSeconds)));
    }
    if (catchUp_.active() && !paused_) {
        catchUp_.run(*engine_, std::chrono::milliseconds(kCatchUpMillisecondsPerFrame));
        drawDue_ = true;
    }

    // A failed save is told once in the log; the mark stays until a save succeeds.
    GameController* g = GameController::game();
    const bool saveFailed = g && g->saveManager ? g->saveManager->lastSaveFailed() : prefs_->lastSaveFailed();
    const bool warning = saveWarning_.update(saveFailed, g);
    if (warning != saveWarningShown_) drawDue_ = true;
    saveWarningShown_ = warning;
    view_.setSaveWarning(warning);

    bindVolume();
    if (pendingScale_) {
        applyScale(*pendingScale_);
        pendingScale_.reset();
        drawDue_ = true;
    }
    if (hidden) {
        view_.invalidate();
        drawDue_ = true;  // whatever happened meanwhile is drawn when the window shows again
        return;
    }
    // A frame is drawn only when something visible changed since the last one (an animation
    // changes something in every frame), or input, a notice, a screenshot, a tap that ran or one
    // that waits asks for it.
    platform::ui::Screen* screen = engine_->find<platform::ui::Screen>();
    // A battle moves on its field while the screen model stands still.
    auto lookNow = [&] {
        Look look = screen ? looksOf(screen->root()) : Look{};
        look.shape ^= battleLook(GameController::game());
        return look;
    };
    const Look look = lookNow();
    const uint64_t notices = engine_->notices().version();
    const bool changed = drawDue_ || look.shape != drawnLook_.shape || screen != drawnScreen_ ||
                         notices != drawnNotices_ || screenshotPath_ || !view_.laidOut() ||
                         view_.eventsWaiting() || panels_.wantsFrame();
    // Where drawing is dear (GL drawn in software, without a GPU), new numbers and the images'
    // slow fades (the quantum chips' waves, a twentieth of their swing at most between two such
    // frames) are drawn a few times a second; input, the battle, slides, blinks and anything that
    // moves or appears still draw every frame.
    const double sinceDrawn = double(frameStart - lastDrawnAt_) / double(frequency_);
    const bool mayWait = look.texts != drawnLook_.texts || look.fades != drawnLook_.fades;
    const bool waitedEnough =
        (!softwareGl_ && drawSeconds_ < kDearDrawSeconds) || sinceDrawn >= 1.0 / kNumbersPerSecond;
    if (changed || (mayWait && waitedEnough)) {
        view_.invalidate();
        const Uint64 drawStart = SDL_GetPerformanceCounter();
        drawFrame();
        const double took = double(SDL_GetPerformanceCounter() - drawStart) / double(frequency_);
        drawSeconds_ = drawSeconds_ * 0.8 + took * 0.2;
        lastDrawnAt_ = frameStart;
        drawDue_ = false;
        drawnScreen_ = screen;
        drawnLook_ = lookNow();  // drawing formats texts, nothing more
        drawnNotices_ = notices;
        limitFrameRate(frameStart);
    } else {
        waitForNextFrame(frameStart);
    }
}

bool App::waitWhileHidden() {
    if (hostPacesFrames()) return true;
    // Nothing is drawn; sleep until the next batch of the game's steps is due, or an event comes.
    const double sinceLast = double(SDL_GetPerformanceCounter() - lastTick_) / double(frequency_);
    const int ms = int(std::max(0.0, (kHiddenWakeSeconds - sinceLast) * 1000.0));
    if (ms <= 0) return true;
    if (SDL_WaitEventTimeout(nullptr, ms) != 0) return true;
    SDL_ClearError();
    return false;
}

double App::frameBudget() const {
    const int fps = engine_->targetFrameRate() > 0 ? engine_->targetFrameRate() : 60;
    return 1.0 / fps;
}

void App::waitForNextFrame(Uint64 frameStart) {
    if (hostPacesFrames()) return;
    // Nothing changed: the next frame's steps are the first that can change the screen, unless an
    // event comes first.
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(frequency_);
    const int ms = int((frameBudget() - spent) * 1000.0);
    if (ms > 0 && SDL_WaitEventTimeout(nullptr, ms) == 0) SDL_ClearError();
}

void App::limitFrameRate(Uint64 frameStart) {
    if (hostPacesFrames()) return;
    const double budget = frameBudget();
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(frequency_);
    // Vsync that returns at once (no display refresh to wait for, as under Xvfb) does not count.
    if (window_.vsync() && !limitFrames_) {
        fastSwaps_ = spent < budget * 0.5 ? fastSwaps_ + 1 : 0;
        if (fastSwaps_ > 30)
            limitFrames_ = true;
        else
            return;
    }
    if (!window_.vsync()) limitFrames_ = true;
    if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
}

// [SECTION] events ---------------------------------------------------------------------------------

bool App::pumpEvents() {
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
        handle(event);
        any = true;
    }
    return any;
}

void App::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitting_ = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != window_.id()) return;
            window_.handle(event.window);
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) quitting_ = true;
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) view_.pointerLeft();
            if (event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_MOVED)
                followDisplayScale();
            break;
        case SDL_DISPLAYEVENT:
            followDisplayScale();
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        case SDL_DROPFILE:
            panels_.fileDropped(event.drop.file);
            SDL_free(event.drop.file);
            return;
        case SDL_MOUSEMOTION:
            panels_.pointerMoved(float(event.motion.x), float(event.motion.y),
                                 event.motion.which == SDL_TOUCH_MOUSEID);
            // Over an open view the game sees the pointer leave.
            if (panels_.wantsPointer())
                view_.pointerLeft();
            else
                view_.pointerMoved(float(event.motion.x), float(event.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                panels_.pointerDown(float(event.button.x), float(event.button.y),
                                    event.button.which == SDL_TOUCH_MOUSEID);
                if (panels_.wantsPointer()) return;
                view_.pointerMoved(float(event.button.x), float(event.button.y));
                view_.pointerDown(float(event.button.x), float(event.button.y));
            }
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                panels_.pointerUp();
                // A finger held on a button to read its tip does not tap it.
                if (panels_.pressShowedTip()) view_.cancelPress();
                view_.pointerUp(float(event.button.x), float(event.button.y));
            }
            return;
        case SDL_MOUSEWHEEL:
            // An open view takes the wheel wherever the pointer is; a tip or mark lets ImGui have it.
            if (panels_.view() != Panels::View::None) {
                panels_.wheel(event.wheel.preciseY != 0 ? event.wheel.preciseY : float(event.wheel.y));
                drawDue_ = true;
                return;
            }
            if (panels_.wantsPointer()) break;
            view_.wheel(event.wheel.preciseY != 0 ? event.wheel.preciseY : float(event.wheel.y));
            return;
        default:
            break;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void App::followDisplayScale() {
    if (options_.scalePercent || settings_.uiScalePercent > 0) return;
    const int percent = scalePercentForDpi(window_.dpi());
    if (percent != scalePercent_) pendingScale_ = percent;
}

void App::changeScale(int step) {
    if (step == 0) {
        settings_.uiScalePercent = 0;
        options_.scalePercent.reset();
        pendingScale_ = scalePercentForDpi(window_.dpi());
        return;
    }
    settings_.uiScalePercent = clampScalePercent(scalePercent_ + kMinScaleStep * 2 * step);
    pendingScale_ = settings_.uiScalePercent;
}

void App::makePaperclip() {
    // As a click would: only while the button is on screen, uncovered, and usable.
    GameController* g = GameController::game();
    platform::ui::Object* button = g ? g->btnMakePaperclipElement : nullptr;
    if (!button || !button->hasButton || !button->button.usable || !view_.visibleRect(button)) return;
    button->button.tap();
    view_.invalidate();
}

void App::togglePause() {
    if (!GameController::game()) return;
    paused_ = !paused_;
    pausedSave_ = SDL_GetPerformanceCounter();
    view_.setPaused(paused_);
    panels_.setPaused(paused_);
    drawDue_ = true;
}

void App::bindVolume() {
    platform::ui::Screen* screen = engine_->find<platform::ui::Screen>();
    if (!screen || screen == volumeBound_) return;
    volumeBound_ = screen;
    platform::ui::Object* slider = screen->root().find(screen_names::kMusicVolume);
    if (!slider || !slider->hasSlider) return;
    slider->slider.setValue(float(settings_.musicVolume), false);
    slider->slider.addListener([this](float v) {
        settings_.musicVolume = v;
        music_.setVolume(v);
    });
}

void App::handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    // Any key goes on from the start screen at once, and does nothing more.
    if (auto* start = engine_->find<ClickNextScene>()) {
        start->Next();
        return;
    }
    if (panels_.handleKey(key.keysym.sym)) return;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    const bool viewOpen = panels_.view() != Panels::View::None;
    switch (key.keysym.sym) {
        case SDLK_TAB:
            if (!viewOpen) view_.focusNext(shift);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!viewOpen) view_.activateFocused();
            break;
        case SDLK_SPACE:
            // The focused control, or else a paperclip.
            if (!viewOpen && !view_.activateFocused()) makePaperclip();
            break;
        case SDLK_F11:
            window_.toggleFullscreen();
            break;
        case SDLK_p:
            if (!ctrl) togglePause();
            break;
        case SDLK_ESCAPE:
            if (!view_.closeList()) view_.toggleMenu();
            break;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            if (ctrl) changeScale(1);
            break;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            if (ctrl) changeScale(-1);
            break;
        case SDLK_0:
        case SDLK_KP_0:
            if (ctrl) changeScale(0);
            break;
        case SDLK_PAGEUP:
            view_.scrollPage(-1);
            break;
        case SDLK_PAGEDOWN:
            view_.scrollPage(1);
            break;
        case SDLK_HOME:
            view_.scrollToEnd(false);
            break;
        case SDLK_END:
            view_.scrollToEnd(true);
            break;
        case SDLK_UP:
            if (!view_.moveInList(-1)) view_.scrollBy(-40 * fontSet_.scale);
            break;
        case SDLK_LEFT:
        case SDLK_RIGHT:
            view_.nudgeSlider(key.keysym.sym == SDLK_LEFT ? -1 : 1);
            break;
        case SDLK_DOWN:
            if (!view_.moveInList(1)) view_.scrollBy(40 * fontSet_.scale);
            break;
        case SDLK_r:
            if (options_.dev && !ctrl) {
                GameController* g = GameController::game();
                if (g && g->saveManager) {
                    g->saveManager->ClearAllData();
                    view_.invalidate();
                }
            }
            break;
        default:
            break;
    }
}

// [SECTION] drawing --------------------------------------------------------------------------------

void App::drawFrame() {
    auto layOut = [this] {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        panels_.feedImGui();
        ImGui::NewFrame();
        const ImVec2 size = ImGui::GetIO().DisplaySize;
        view_.setAskFirst(settings_.askBeforeCostly);
        view_.draw(*engine_, fontSet_, size.x, size.y);
    };
    layOut();
    if (!fontSet_.missing().empty()) {
        // Sizes asked for the first time are baked, and the frame is laid out again with them.
        ImGui::EndFrame();
        std::vector<FontSize> sizes = fontSet_.baked();
        sizes.insert(sizes.end(), fontSet_.missing().begin(), fontSet_.missing().end());
        bakeFonts(fontSet_.scale, sizes);
        layOut();
    }
    // The window's own views, over the game; a size they ask for first is baked for the next frame.
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    panels_.draw(*engine_, view_, fontSet_, size.x, size.y, scalePercent_);
    if (catchUp_.worthShowing()) drawCatchUpCard(catchUp_.progress(), fontSet_, size.x, size.y);
    ImGui::Render();

    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_.sdl(), &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (screenshotPath_) {
        screenshotError_.clear();
        writeScreenshot(*screenshotPath_, width, height, &screenshotError_);
        screenshotPath_.reset();
    }
    SDL_GL_SwapWindow(window_.sdl());
    if (drawnFrames_++ == 0)
        platform::logInfo("First frame drawn " + std::to_string(millisecondsSinceStart()) +
                          " ms after start");
}

// [SECTION] quitting -------------------------------------------------------------------------------

void App::saveOnQuit() {
    GameController* g = GameController::game();
    if (!g || !g->saveManager || !g->initialized || g->saveManager->SavingStopped()) return;
    g->saveManager->SaveGame(0);
}

int App::shutDown() {
    saveOnQuit();
    int status = script_ && script_->failed() ? 1 : exitStatus_;
    if (!prefs_->save()) {
        reportFatal("The game could not be written to " + prefs_->path().string() +
                    ". The last moments of play may be lost.");
        status = 1;
    }
    // The player's own choice (Ctrl + and -) is kept; --scale is for this run only.
    window_.storeGeometry(settings_);
    std::string error;
    if (!settings_.save(settingsPath_, &error)) platform::logWarning("Settings not saved: " + error);
    return status;
}

}  // namespace app
