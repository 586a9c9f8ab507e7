#pragma once
// Runs a --script file against the real program, one command per frame at most, by pushing real
// SDL input events (a click is a mouse-down and a mouse-up at the element's centre as drawn).
#include <SDL.h>

#include <string>

#include "app/Script.h"

namespace app {

class App;

class ScriptRunner {
  public:
    ScriptRunner(App& app, Script script) : app_(app), script_(std::move(script)) { running_ = this; }
    ~ScriptRunner() {
        if (running_ == this) running_ = nullptr;
    }
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;
    // The script of the running program, if it was given one (a page's tests add to it).
    static ScriptRunner* running() { return running_; }
    // Commands run after those given so far.
    void append(Script more);

    // Called once per loop turn, before events are read.
    void step();
    bool failed() const { return failed_; }
    bool finished() const { return failed_ || next_ >= script_.commands.size(); }

  private:
    void run(const ScriptCommand& command);
    void fail(const ScriptCommand& command, const std::string& message);
    void pushMouse(Uint32 type, int x, int y);
    void clickAt(int x, int y);  // a press now, released in the next frame
    bool pushKey(const std::string& name, const ScriptCommand& command);

    App& app_;
    Script script_;
    size_t next_ = 0;
    int waitFrames_ = 0;
    bool upPending_ = false;
    int upX_ = 0, upY_ = 0;
    int dragSteps_ = 0;  // moves of a drag still to come, one a frame, then the release
    int dragX_ = 0, dragY_ = 0, dragDX_ = 0, dragDY_ = 0;
    bool keyUpPending_ = false;
    SDL_Keysym keyUp_{};
    int minimizeFrames_ = 0;
    int resizeW_ = 0, resizeH_ = 0, resizeFrames_ = 0;
    bool screenshotWaiting_ = false;
    const ScriptCommand* current_ = nullptr;
    bool failed_ = false;
    static inline ScriptRunner* running_ = nullptr;
};

}  // namespace app
