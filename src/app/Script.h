#pragma once
#include "core/FieldAccess.h"
// Automation scripts for --script: one command per line, '#' starts a comment.
//   click ELEMENT        mouse down and up at the centre of the element as drawn
//   project N            the same on the box of project N in the project list
//   drag ELEMENT DX DY   mouse down at its centre, moved DX, DY pixels over ten frames, and up
//   wheel LINES          turn the mouse wheel (positive: away from the player)
//   wait FRAMES          let that many frames pass
//   key NAME             press and release a key (SDL key names: Escape, F11, R, ...)
//   resize W H           ask the window system for a new window size
//   screenshot PATH.png  write the next drawn frame to a PNG file
//   minimize, restore    minimize the window (hide it where no window manager can), show it again
//   call OPERATION [ARG]...  run a game operation by name, as the console does
//   set FIELD VALUE      set a field of the game state, as the console does
//   print ELEMENT        write the element's text to standard output
//   layout PATH.json     write the last drawn frame's rectangles to a JSON file
//   notice TITLE TEXT    post a notice, as the game does when it must tell the player at once
//   drop FILE            drop a file onto the window, as from a file manager
//   quit                 quit as the player would (the game is saved)
#include <string>
#include <string_view>
#include <vector>

namespace app {

using ScriptToken = CommandValue;

struct ScriptCommand {
    enum class Kind {
        Click,
        Project,
        Wait,
        Key,
        Resize,
        Screenshot,
        Minimize,
        Restore,
        Call,
        Set,
        Print,
        Layout,
        Notice,
        Drop,
        Quit,
        Drag,
        Wheel,
        Get
    };
    Kind kind = Kind::Wait;
    std::vector<ScriptToken> args;
    int count = 0;              // frames for wait
    int width = 0, height = 0;  // for resize; the movement of a drag
    int line = 0;
};

struct Script {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // "line N: ..." for each bad line
};

Script parseScript(std::string_view text);
// Splits one line into tokens; '#' outside quotes ends it. False on an unclosed quote.
bool tokenizeScriptLine(std::string_view line, std::vector<ScriptToken>& out);

}  // namespace app
