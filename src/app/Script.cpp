/*
 * Turns script text into commands ready to run, and notes an error for each line it cannot use.
 * parseScript cuts the text into lines and has tokenizeScriptLine split each into words; the first
 * word picks the kind and the rest become args. Argument counts and number ranges are checked
 * here, with the numbers stored in count, width and height, so code that runs a command can index
 * its args without testing how many there are. A bad line adds an error but no command and the
 * parse goes on, so one pass reports the bad lines together.
 */
#include "app/Script.h"

#include <cctype>
#include <charconv>

namespace app {
namespace {

// The whole word has to be a decimal number: "12px" stops from_chars before end, and "+5" is not
// accepted. A quoted token is refused even when it holds digits. out may already be overwritten
// when the range test fails, so callers must drop it on false.
bool parseInt(const ScriptToken& t, int lo, int hi, int& out) {
    if (t.quoted) return false;
    const char* end = t.text.data() + t.text.size();
    auto [ptr, ec] = std::from_chars(t.text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

// The path must be longer than the ending, so ".png" alone is refused. Just the tail of the path
// is lowered: "A.PNG" matches ".png", but the ending itself has to be given in lower case.
bool endsWith(const std::string& path, std::string_view ending) {
    if (path.size() <= ending.size()) return false;
    std::string tail = path.substr(path.size() - ending.size());
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ending;
}

}  // namespace

bool tokenizeScriptLine(std::string_view line, std::vector<ScriptToken>& out) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            ScriptToken token{"", true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash takes the next character with it, so an escaped quote does not close
                // the token, and an escaped n gives a line break. A backslash that ends the line
                // has nothing to take; it is kept as text and the quote stays open.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char e = line[i + 1];
                    token.text += e == 'n' ? '\n' : e;
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    token.text += line[i++];
                }
            }
            // out still holds the tokens before the open quote here, so it is complete only when
            // the result is true.
            if (!closed) return false;
            out.push_back(std::move(token));
        } else {
            ScriptToken token;
            // A quote has no meaning inside a bare word, but '#' ends the word: a#b gives the word
            // a, and the rest is a comment.
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#')
                token.text += line[i++];
            out.push_back(std::move(token));
        }
    }
    return true;
}

Script parseScript(std::string_view text) {
    Script script;
    int lineNumber = 0;
    size_t start = 0;
    std::vector<ScriptToken> tokens;
    // With <=, an empty text or the piece after a final newline still passes through as one empty
    // line. The last line sets end to the text's size, so start becomes size + 1 and the loop
    // ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        ++lineNumber;
        auto bad = [&](const std::string& why) {
            script.errors.push_back("line " + std::to_string(lineNumber) + ": " + why);
        };
        if (!tokenizeScriptLine(line, tokens)) {
            bad("unclosed quote");
            continue;
        }
        if (tokens.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        const std::string& name = tokens[0].text;
        command.args.assign(tokens.begin() + 1, tokens.end());
        const size_t n = command.args.size();
        using K = ScriptCommand::Kind;
        // Tested before the names are compared, so a quoted "click" is an error although its text
        // matches a command.
        if (tokens[0].quoted) {
            bad("a command name cannot be quoted");
            continue;
        } else if (name == "click" || name == "print") {
            if (n != 1) {
                bad(name + " takes one element name");
                continue;
            }
            command.kind = name == "click" ? K::Click : K::Print;
        } else if (name == "get") {
            if (n != 1) {
                bad("get takes one field name");
                continue;
            }
            command.kind = K::Get;
        } else if (name == "drag") {
            command.kind = K::Drag;
            // n is tested first and || stops there, so args[1] and args[2] exist when they are
            // read. The other commands with numbers or file names depend on the same order.
            if (n != 3 || !parseInt(command.args[1], -10000, 10000, command.width) ||
                !parseInt(command.args[2], -10000, 10000, command.height)) {
                bad("drag takes an element name and a movement in pixels, each from -10000 to 10000");
                continue;
            }
        } else if (name == "wheel") {
            command.kind = K::Wheel;
            if (n != 1 || !parseInt(command.args[0], -100, 100, command.count)) {
                bad("wheel takes a number of lines from -100 to 100");
                continue;
            }
        } else if (name == "wait") {
            command.kind = K::Wait;
            if (n != 1 || !parseInt(command.args[0], 0, 1000000, command.count)) {
                bad("wait takes a number of frames from 0 to 1000000");
                continue;
            }
        } else if (name == "key") {
            command.kind = K::Key;
            if (n != 1) {
                bad("key takes one key name");
                continue;
            }
        } else if (name == "resize") {
            command.kind = K::Resize;
            if (n != 2 || !parseInt(command.args[0], 200, 16384, command.width) ||
                !parseInt(command.args[1], 200, 16384, command.height)) {
                bad("resize takes a width and a height from 200 to 16384");
                continue;
            }
        } else if (name == "screenshot") {
            command.kind = K::Screenshot;
            if (n != 1 || !endsWith(command.args[0].text, ".png")) {
                bad("screenshot takes one file name ending in .png");
                continue;
            }
        } else if (name == "layout") {
            command.kind = K::Layout;
            if (n != 1 || (!endsWith(command.args[0].text, ".json") && command.args[0].text != "-")) {
                bad("layout takes one file name ending in .json, or - for standard output");
                continue;
            }
        } else if (name == "notice") {
            command.kind = K::Notice;
            if (n != 2) {
                bad("notice takes a title and a text");
                continue;
            }
        } else if (name == "drop") {
            command.kind = K::Drop;
            if (n != 1) {
                bad("drop takes one file name");
                continue;
            }
        } else if (name == "call") {
            command.kind = K::Call;
            // args[0] is the operation's name and the rest are its arguments; the runner skips the
            // first without looking, so there must be at least one.
            if (n < 1) {
                bad("call takes an operation name and its arguments");
                continue;
            }
        } else if (name == "set") {
            command.kind = K::Set;
            if (n != 2) {
                bad("set takes a field name and a value");
                continue;
            }
        } else if (name == "project") {
            command.kind = K::Project;
            // The project number is not parsed. It stays text, because the runner joins it to a
            // prefix to form an id.
            if (n != 1) {
                bad("project takes a project number");
                continue;
            }
        } else if (name == "minimize" || name == "restore") {
            command.kind = name == "minimize" ? K::Minimize : K::Restore;
            if (n != 0) {
                bad(name + " takes nothing");
                continue;
            }
        } else if (name == "quit") {
            command.kind = K::Quit;
            if (n != 0) {
                bad("quit takes nothing");
                continue;
            }
        } else {
            bad("unknown command '" + name + "'");
            continue;
        }
        // Reached by good lines only: a failed check continues with the next line, and a kind set
        // before that check is lost with the command.
        script.commands.push_back(std::move(command));
    }
    return script;
}

}  // namespace app
