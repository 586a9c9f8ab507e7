/*
 * Plays a parsed script against the running app, mostly by pushing SDL events as a player's input
 * would. step() is the clock: it first finishes what an earlier command left open (a button or key
 * to release, a drag, a wait, a resize, a screenshot) and takes the next command when nothing
 * holds it back. run() carries out that command and sets the counters and flags which later steps
 * work off. current_ stays on the command being finished, so a late failure can still name its
 * line. The first failure stops the script and asks the app to quit.
 */
#include "app/ScriptRunner.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/App.h"
#include "app/GameAccess.h"
#include "app/LayoutDump.h"
#include "core/ElementLookup.h"
#include "core/FieldAccess.h"
#include "core/GameController.h"
#include "platform/ui/Screen.h"
#include "projects/Project.h"
#include "view/WorldObject.h"

namespace app {

// failed_ makes later steps return at once, so no further command starts while the quit event
// waits in the queue. Callers still have to return by themselves after this.
void ScriptRunner::fail(const ScriptCommand& command, const std::string& message) {
    std::fprintf(stderr, "orvandel: script line %d: %s\n", command.line, message.c_str());
    failed_ = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// SDL_Event is a union, so motion and button events are filled through different members. A type
// other than motion is taken as a button event, and anything but a press counts as a release.
void ScriptRunner::pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = app_.window().id();
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = app_.window().id();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

bool ScriptRunner::pushKey(const std::string& name, const ScriptCommand& command) {
    // "Shift+Tab", "Ctrl+Shift+Plus": the keys held with it, then its own name.
    std::string rest = name;
    Uint16 mod = KMOD_NONE;
    for (const auto& [prefix, bit] : {std::pair{"Shift+", KMOD_LSHIFT}, std::pair{"Ctrl+", KMOD_LCTRL}}) {
        while (rest.size() > std::strlen(prefix) && rest.starts_with(prefix)) {
            mod |= bit;
            rest.erase(0, std::strlen(prefix));
        }
    }
    const SDL_Keycode key = SDL_GetKeyFromName(rest.c_str());
    if (key == SDLK_UNKNOWN) {
        fail(command, "unknown key name '" + name + "'");
        return false;
    }
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = app_.window().id();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
    // The keysym is kept whole, so the release in the next step carries the same key, scancode and
    // modifiers as this press.
    keyUp_ = e.key.keysym;
    keyUpPending_ = true;
    return true;
}

// The motion goes first so that the pointer is at the point before the button goes down. The
// release is left to the next step(), which needs the position stored here.
void ScriptRunner::clickAt(int x, int y) {
    pushMouse(SDL_MOUSEMOTION, x, y);
    pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    upPending_ = true;
    upX_ = x;
    upY_ = y;
}

void ScriptRunner::append(Script more) {
    // current_ points into the vector, and the insert may move its storage. Its index is saved
    // before and turned back into a pointer after; -1 stands for no current command. The errors of
    // the added script are not taken over.
    const auto at = current_ ? current_ - script_.commands.data() : -1;
    script_.commands.insert(script_.commands.end(), more.commands.begin(), more.commands.end());
    if (at >= 0) current_ = &script_.commands[size_t(at)];
}

void ScriptRunner::step() {
    if (failed_) return;
    // A press is released in the next frame, as a hand would (after the script's last command too).
    if (upPending_) {
        pushMouse(SDL_MOUSEBUTTONUP, upX_, upY_);
        upPending_ = false;
        return;
    }
    if (dragSteps_ > 0) {
        // A hand moves a little every frame; the button goes up where the move ends.
        constexpr int kDragFrames = 10;
        // Counts from 1 to 10 as dragSteps_ falls from 10 to 0, so kDragFrames has to equal the
        // start value that run() sets. Multiplying before dividing makes the last step land
        // exactly: for a movement of 25, done = 1 gives 2 and done = 10 gives 25, where dividing
        // first would end at 20.
        const int done = kDragFrames - --dragSteps_;
        const int x = dragX_ + dragDX_ * done / kDragFrames, y = dragY_ + dragDY_ * done / kDragFrames;
        pushMouse(SDL_MOUSEMOTION, x, y);
        if (dragSteps_ == 0) {
            upPending_ = true;
            upX_ = x;
            upY_ = y;
        }
        return;
    }
    if (keyUpPending_) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.windowID = app_.window().id();
        e.key.state = SDL_RELEASED;
        e.key.keysym = keyUp_;
        SDL_PushEvent(&e);
        keyUpPending_ = false;
        return;
    }
    // run() sets this to 30. The window may become hidden by itself in that time, which ends the
    // wait early; otherwise the step that reaches zero hides it.
    if (minimizeFrames_ > 0) {
        // Without a window manager nothing minimizes a window; unmapping it is the same to the game.
        if (app_.window().hidden())
            minimizeFrames_ = 0;
        else if (--minimizeFrames_ == 0)
            SDL_HideWindow(app_.window().sdl());
        return;
    }
    // After "wait 3" three steps return here, and the fourth goes on to the next command.
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (resizeFrames_ > 0) {
        int w = 0, h = 0;
        SDL_GetWindowSize(app_.window().sdl(), &w, &h);
        // The count falls only while the size is still wrong. The code below is reached when the
        // size fits or when the count runs out, and the second comparison tells the two apart.
        if ((w != resizeW_ || h != resizeH_) && --resizeFrames_ > 0) return;
        resizeFrames_ = 0;
        if (w != resizeW_ || h != resizeH_) {
            fail(*current_,
                 "the window system kept the window at " + std::to_string(w) + "x" + std::to_string(h));
            return;
        }
        return;  // one more frame so that the new size is drawn
    }
    // The script holds here until the app has dealt with the request, since the error text is read
    // only after that. On success this step goes on to the next command instead of returning.
    if (screenshotWaiting_) {
        if (app_.screenshotPending()) return;
        screenshotWaiting_ = false;
        if (!app_.lastScreenshotError().empty()) {
            fail(*current_, app_.lastScreenshotError());
            return;
        }
    }
    // next_ stays at the end when the script runs out, so commands added by append() are picked up
    // by a later step.
    if (next_ >= script_.commands.size()) return;
    current_ = &script_.commands[next_++];
    run(*current_);
}

void ScriptRunner::run(const ScriptCommand& command) {
    using K = ScriptCommand::Kind;
    GameController* g = GameController::game();
    // Looks in the window's own view first, which works without a game, then among the game's
    // named elements, then through the current screen's tree. An element that is known but has no
    // object yet gets its own message and is not searched for further. Each path that returns null
    // has already called fail(), so callers just return.
    auto element = [&](const std::string& name) -> platform::ui::Object* {
        if (platform::ui::Object* own = app_.view().ownObject(name)) return own;
        if (!g) {
            fail(command, "no game is running");
            return nullptr;
        }
        bool found = false;
        platform::ui::Object* object = findScreenElement(*g, name, &found);
        // Else an object of the screen by its own name (the menu's entries: "ExportButton", ...).
        platform::ui::Screen* screen = app_.engine()->find<platform::ui::Screen>();
        if (!found && screen && (object = screen->root().find(name))) found = true;
        if (!found) {
            fail(command, "no screen element is named '" + name + "'");
            return nullptr;
        }
        if (!object) fail(command, name + " is not made yet");
        return object;
    };
    // Clicks the centre of the visible part, cut to whole pixels: x = 10 with w = 25 gives 22. The
    // name serves only the error message.
    auto clickOn = [&](platform::ui::Object* object, const std::string& name) {
        auto rect = app_.view().visibleRect(object);
        if (!rect) {
            fail(command, name + " is not on screen");
            return;
        }
        clickAt(int(rect->x + rect->w / 2), int(rect->y + rect->h / 2));
    };
    switch (command.kind) {
        case K::Drag: {
            platform::ui::Object* object = element(command.args[0].text);
            if (!object) return;
            auto rect = app_.view().visibleRect(object);
            if (!rect) return fail(command, command.args[0].text + " is not on screen");
            dragX_ = int(rect->x + rect->w / 2);
            dragY_ = int(rect->y + rect->h / 2);
            dragDX_ = command.width;
            dragDY_ = command.height;
            // This step presses the button at the centre; the next ten steps move it, and one more
            // releases it.
            dragSteps_ = 10;
            pushMouse(SDL_MOUSEMOTION, dragX_, dragY_);
            pushMouse(SDL_MOUSEBUTTONDOWN, dragX_, dragY_);
            break;
        }
        case K::Wheel: {
            SDL_Event e{};
            e.type = SDL_MOUSEWHEEL;
            e.wheel.windowID = app_.window().id();
            e.wheel.y = command.count;
            // Both the whole and the precise amount are set, so a reader of either field sees the
            // same turn.
            e.wheel.preciseY = float(command.count);
            SDL_PushEvent(&e);
            break;
        }
        case K::Click: {
            // Panel controls are tried before the game's elements, so a name used by both goes to
            // the panel, and such a click needs no running game.
            const std::string& name = command.args[0].text;
            // A control of one of the window's own views (Export save, ...), by its name.
            if (const auto rect = app_.panels().control(name)) {
                clickAt(int(rect->x + rect->w / 2), int(rect->y + rect->h / 2));
                break;
            }
            platform::ui::Object* object = element(name);
            if (!object) return;
            // A number or label of a panel stands for the panel's button, as a tap on it would.
            if (!object->hasButton && !object->hasDropdown && !object->hasSlider)
                if (platform::ui::Object* button = buttonObjectOf(object)) object = button;
            // object may now be the button around the named element, while an error still shows
            // the name written in the script.
            clickOn(object, name);
            break;
        }
        case K::Project: {
            if (!g) return fail(command, "no game is running");
            // "project 12" looks for the id projectButton12. A project with that id but no element
            // is passed over and ends in the same error as an unknown number.
            const std::string id = "projectButton" + command.args[0].text;
            for (Project* p : g->activeProjects)
                if (p->id == id && p->element) return clickOn(p->element, "project " + command.args[0].text);
            fail(command, "project " + command.args[0].text + " is not shown");
            break;
        }
        case K::Print: {
            const std::string& name = command.args[0].text;
            platform::ui::Object* object = element(name);
            if (!object) return;
            std::printf("%s: %s\n", name.c_str(), object->text.str().c_str());
            // Output to a pipe is buffered in blocks, so without the flush a program reading along
            // would get the line late.
            std::fflush(stdout);
            break;
        }
        case K::Get: {
            if (!g) return fail(command, "no game is running");
            const auto value = getFieldByName(*g, command.args[0].text);
            if (!value) return fail(command, "no field " + command.args[0].text);
            std::printf("%s: %s\n", command.args[0].text.c_str(), value->dump().c_str());
            std::fflush(stdout);
            break;
        }
        case K::Wait:
            waitFrames_ = command.count;
            break;
        case K::Key:
            // The result can be ignored, as pushKey() has already called fail() when it returns
            // false.
            pushKey(command.args[0].text, command);
            break;
        case K::Resize:
            // Fullscreen and any minimized or maximized state are left first, so that the size is
            // asked for on an ordinary window. The window system may answer later or refuse, so
            // step() compares the real size for up to 120 steps.
            if (app_.window().fullscreen()) app_.window().setFullscreen(false);
            SDL_RestoreWindow(app_.window().sdl());
            SDL_SetWindowSize(app_.window().sdl(), command.width, command.height);
            resizeW_ = command.width;
            resizeH_ = command.height;
            resizeFrames_ = 120;
            break;
        case K::Minimize:
            SDL_MinimizeWindow(app_.window().sdl());
            minimizeFrames_ = 30;
            break;
        case K::Restore:
            // Minimizing may have ended in a hidden window or in a truly minimized one; showing
            // and then restoring covers both.
            SDL_ShowWindow(app_.window().sdl());
            SDL_RestoreWindow(app_.window().sdl());
            break;
        case K::Screenshot:
            app_.requestScreenshot(command.args[0].text);
            screenshotWaiting_ = true;
            break;
        case K::Call: {
            if (!g) return fail(command, "no game is running");
            // The first argument names the operation; the parser guarantees that it is there, so
            // begin() + 1 is valid.
            std::vector<ScriptToken> args(command.args.begin() + 1, command.args.end());
            std::string answer;
            const std::string error = callOperation(*g, command.args[0].text, args, &answer);
            if (!error.empty()) return fail(command, error);
            if (!answer.empty()) {
                std::printf("%s: %s\n", command.args[0].text.c_str(), answer.c_str());
                std::fflush(stdout);
            }
            break;
        }
        case K::Set: {
            if (!g) return fail(command, "no game is running");
            // The value is passed as a whole token, not just its text, so setField() can also see
            // whether it was quoted.
            const std::string error = setField(*g, command.args[0].text, command.args[1]);
            if (!error.empty()) fail(command, command.args[0].text + ": " + error);
            break;
        }
        case K::Layout: {
            // The layout describes a drawn frame, so a script has to let one pass before asking
            // for it.
            if (!app_.view().current()) return fail(command, "no frame has been drawn since the game ran");
            nlohmann::json layout = describeLayout(app_.view(), app_.panels().shownView());
            // The controls of the window's own view that is open (Export save, ...), by name.
            for (const auto& [name, r] : app_.panels().controls())
                layout["controls"][name] = nlohmann::json::array({r.x, r.y, r.w, r.h});
            if (!app_.panels().shownTip().empty()) layout["tip"] = app_.panels().shownTip();
            if (command.args[0].text == "-") {  // one line on standard output (a browser's console)
                std::printf("%s\n", layout.dump().c_str());
                std::fflush(stdout);
                break;
            }
            std::ofstream out(command.args[0].text, std::ios::binary);
            out << layout.dump() << '\n';
            // If the file did not open, the write above does nothing and the stream stays failed,
            // so this test catches that too.
            if (!out) fail(command, "cannot write " + command.args[0].text);
            break;
        }
        case K::Drop: {
            SDL_Event e{};
            e.type = SDL_DROPFILE;
            e.drop.windowID = app_.window().id();
            // The receiver of an SDL drop event frees the name with SDL_free, so it needs its own
            // copy from SDL's allocator; the command's string must not be handed over.
            e.drop.file = SDL_strdup(command.args[0].text.c_str());
            SDL_PushEvent(&e);
            break;
        }
        case K::Notice:
            app_.engine()->notices().post(command.args[0].text, command.args[1].text);
            break;
        // The same event as in fail(), but failed_ stays false, so this does not count as a failed
        // script.
        case K::Quit: {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            break;
        }
    }
}

}  // namespace app
