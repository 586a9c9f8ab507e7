#include "app/CommandLine.h"

#include <charconv>

namespace app {
namespace {

// Accepts a number only if it fills the whole string: "12" gives 12, while "12x", " 12", "+12" and
// an empty string give nothing. A value too large for T is refused too, and so is "-1" when T is
// unsigned.
template <class T>
std::optional<T> parseWhole(const std::string& s) {
    T value{};
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc() || ptr != end || s.empty()) return std::nullopt;
    return value;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    auto fail = [&result](std::string message) {
        result.action = CommandLine::Action::Error;
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;  // --name=value
        if (arg.rfind("--", 0) == 0) {
            if (auto eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto noValue = [&] { return !inlineValue; };

        std::string v;
        if ((arg == "--help" || arg == "-h") && noValue()) {
            result.action = CommandLine::Action::Help;
            return result;
        } else if (arg == "--version" && noValue()) {
            result.action = CommandLine::Action::Version;
            return result;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a directory");
            result.options.dataDir = v;
        } else if (arg == "--seed") {
            if (!value(v)) return fail("--seed needs a number");
            auto seed = parseWhole<uint64_t>(v);
            if (!seed)
                return fail("--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'");
            result.options.seed = *seed;
        } else if (arg == "--fullscreen" && noValue()) {
            result.options.fullscreen = true;
        } else if (arg == "--windowed" && noValue()) {
            result.options.fullscreen = false;
        } else if (arg == "--scale") {
            if (!value(v)) return fail("--scale needs a percentage");
            if (!v.empty() && v.back() == '%') v.pop_back();
            auto pct = parseWhole<int>(v);
            if (!pct || *pct < kMinScalePercent || *pct > kMaxScalePercent)
                return fail("--scale takes a percentage from 75 to 200, not '" + v + "'");
            result.options.scalePercent = *pct;
        } else if (arg == "--dev" && noValue()) {
            result.options.dev = true;
        } else if (arg == "--script") {
            if (!value(v) || v.empty()) return fail("--script needs a file");
            result.options.script = v;
        } else if (arg == "--replace-lasting" && noValue()) {
            result.options.replaceLasting = true;
        } else if (arg == "--export" || arg == "--import") {
            if (!value(v) || v.empty()) return fail(arg + " needs a file");
            (arg == "--export" ? result.options.exportTo : result.options.importFrom) = v;
        } else {
            return fail("unknown argument '" + args[i] + "'");
        }
    }
    if (result.options.exportTo && result.options.importFrom)
        return fail("--export and --import go one at a time");
    if (result.options.replaceLasting && !result.options.importFrom)
        return fail("--replace-lasting goes with --import");
    return result;
}

std::string usageText() {
    return "usage: orvandel [OPTION]...\n"
           "Plays Orvandel in a window.\n"
           "\n"
           "  --data-dir DIR   keep the saved game in DIR (default: $ORVANDEL_DATA_DIR,\n"
           "                   else $XDG_DATA_HOME/orvandel, else ~/.local/share/orvandel)\n"
           "  --seed N         start the random source from N (for repeatable runs)\n"
           "  --fullscreen     start in full screen\n"
           "  --windowed       start in a window\n"
           "  --scale PCT      size of text and controls, 75 to 200 (default: follows the display)\n"
           "  --dev            enable the development key R (clears every saved value)\n"
           "  --script FILE    drive the game from FILE, one command per line:\n"
           "                     click ELEMENT, wait FRAMES, key NAME, resize W H,\n"
           "                     screenshot PATH.png, minimize, restore, call OPERATION [ARG]...,\n"
           "                     set FIELD VALUE, print ELEMENT, quit\n"
           "  --export FILE    write the saved game to FILE and exit (no window is opened)\n"
           "  --import FILE    replace the saved game with the one in FILE and exit; the game\n"
           "                   it replaces is kept as a restore point first\n"
           "  --replace-lasting  let --import take away artifacts, explored squares or levels\n"
           "                   the imported game does not have\n"
           "  --version        print the version and exit\n"
           "  --help           print this help and exit\n"
           "\n"
           "Keys: Esc opens and closes the menu, F11 toggles full screen,\n"
           "Ctrl + and Ctrl - change the size of text, Ctrl 0 follows the display again.\n"
           "Window settings are kept in $XDG_CONFIG_HOME/orvandel (~/.config/orvandel).\n";
}

std::string versionText() {
    return std::string("orvandel ") + ORVANDEL_VERSION + "\n";
}

}  // namespace app
