#include "app/App.h"

#include <SDL_opengl.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "app/Screenshot.h"
#include "app/ScriptRunner.h"
#include "app/UiScale.h"
#include "core/GameController.h"
#include "core/Scenes.h"
#include "persist/SaveManager.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "projects/ProjectList.h"
#include "view/ClickNextScene.h"

namespace app {
namespace {

constexpr double kHiddenStepSeconds = 0.010;  // one fast step of the game
constexpr int kMinScaleStep = 5;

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
    prefs_ = platform::PrefStore::open(dataDir, &error);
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
    std::string error;
    const bool fullscreen = options_.fullscreen.value_or(settings_.fullscreen);
    if (!window_.create(settings_, fullscreen, &error)) {
        reportFatal(error);
        return false;
    }
    if (!fonts_.load(settings_.fontRegular, settings_.fontBold, settings_.fontMono, settings_.fontMonoBold,
                     &error)) {
        reportFatal(error);
        return false;
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // our own settings file remembers what matters
    io.LogFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(window_.sdl(), window_.gl());
    ImGui_ImplOpenGL3_Init("#version 130");
    imguiStarted_ = true;
    applyScale(effectiveScalePercent(options_.scalePercent, settings_.uiScalePercent, window_.dpi()));
    return true;
}

void App::applyScale(int percent) {
    scalePercent_ = clampScalePercent(percent);
    fontSet_ = fonts_.build(float(scalePercent_) / 100.0f);
    ImGui::GetIO().FontDefault = fontSet_.pick(Face::Regular, 15 * fontSet_.scale);
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    view_.fontsChanged();
}

// [SECTION] main loop ------------------------------------------------------------------------------

int App::run() {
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
    if (!startVideo() || !openStore() || !startWindow()) return 1;
    music_.open();

    const uint64_t seed =
        options_.seed ? *options_.seed : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    engine_ = std::make_unique<platform::Engine>(seed);
    engine_->setPrefs(prefs_.get());
    engine_->setDevelopmentMode(options_.dev);
    registerGameScenes(*engine_);
    engine_->loadSceneNow(kStartScreenScene);

    frequency_ = SDL_GetPerformanceFrequency();
    lastTick_ = SDL_GetPerformanceCounter();
    while (!quitting_) loopOnce();
    return shutDown();
}

void App::loopOnce() {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    if (script_) script_->step();
    // Hidden, the loop sleeps; when the sleep ends without an event there is nothing to read.
    const bool events = !window_.hidden() || waitWhileHidden();
    view_.flushPending();
    if (events) pumpEvents();
    if (quitting_) return;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = double(now - lastTick_) / double(frequency_);
    lastTick_ = now;
    engine_->frame(float(std::min(elapsed, settings_.maxFrameSeconds)));
    view_.invalidate();

    // A failed save is told once in the log; the mark stays until a save succeeds.
    GameController* g = GameController::game();
    const bool saveFailed = g && g->saveManager ? g->saveManager->lastSaveFailed() : prefs_->lastSaveFailed();
    view_.setSaveWarning(saveWarning_.update(saveFailed, g));

    if (pendingScale_) {
        applyScale(*pendingScale_);
        pendingScale_.reset();
    }
    if (!window_.hidden()) {
        drawFrame();
        limitFrameRate(frameStart);
    }
}

bool App::waitWhileHidden() {
    // Nothing is drawn; sleep until the next fast step of the game is due, or an event comes.
    const double sinceLast = double(SDL_GetPerformanceCounter() - lastTick_) / double(frequency_);
    const int ms = int(std::max(0.0, (kHiddenStepSeconds - sinceLast) * 1000.0));
    if (ms <= 0) return true;
    if (SDL_WaitEventTimeout(nullptr, ms) != 0) return true;
    SDL_ClearError();
    return false;
}

void App::limitFrameRate(Uint64 frameStart) {
    const int fps = engine_->targetFrameRate() > 0 ? engine_->targetFrameRate() : 60;
    const double budget = 1.0 / fps;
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

void App::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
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
        case SDL_MOUSEMOTION:
            panels_.pointerMoved(float(event.motion.x), float(event.motion.y));
            // Over an open view the game sees the pointer leave.
            if (panels_.wantsPointer())
                view_.pointerLeft();
            else
                view_.pointerMoved(float(event.motion.x), float(event.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                panels_.pointerDown(float(event.button.x), float(event.button.y));
                if (panels_.wantsPointer()) return;
                view_.pointerMoved(float(event.button.x), float(event.button.y));
                view_.pointerDown(float(event.button.x), float(event.button.y));
            }
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                panels_.pointerUp();
                view_.pointerUp(float(event.button.x), float(event.button.y));
            }
            return;
        case SDL_MOUSEWHEEL:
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

void App::handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    // Any key goes on from the start screen at once.
    if (auto* start = engine_->find<ClickNextScene>()) start->Next();
    if (panels_.handleKey(key.keysym.sym)) return;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    switch (key.keysym.sym) {
        case SDLK_SPACE:
            if (panels_.view() == Panels::View::None) makePaperclip();
            break;
        case SDLK_F11:
            window_.toggleFullscreen();
            break;
        case SDLK_ESCAPE:
            view_.toggleMenu();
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
            view_.scrollBy(-40 * fontSet_.scale);
            break;
        case SDLK_DOWN:
            view_.scrollBy(40 * fontSet_.scale);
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
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    panels_.feedImGui();
    ImGui::NewFrame();
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    view_.draw(*engine_, fontSet_, size.x, size.y);
    panels_.draw(*engine_, view_, fontSet_, size.x, size.y, scalePercent_);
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
    ++drawnFrames_;
}

// [SECTION] quitting -------------------------------------------------------------------------------

void App::saveOnQuit() {
    GameController* g = GameController::game();
    if (!g || !g->saveManager || !g->initialized) return;
    // Once the exile is accepted the game is never saved again, on quit neither.
    const Project* exile = g->projectList ? g->projectList->project146 : nullptr;
    if (exile && exile->flag == 1) return;
    if (g->statistics) g->statistics->saveNextTime();  // the graphs up to the last second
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
