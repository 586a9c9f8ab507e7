// orvandel-console-fuzz: feeds a headless game random and mangled console lines for a while: fields
// set to NaN, infinities, huge and negative values, operations called with any arguments, taps,
// saves and reloads. Built with the sanitizers it must find nothing: no undefined behaviour, no
// crash, no command that runs for ever. The same seed gives the same lines, so a finding repeats.
//
//   orvandel-console-fuzz [--seconds S] [--seed N] [--lines N] [--data-dir DIR] [--verbose]
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Console.h"
#include "core/GameController.h"
#include "core/Operations.h"
#include "platform/Log.h"

#ifdef __SANITIZE_ADDRESS__
// A finding ends in abort(), which shows the lines that led to it; the sanitizers' reports come first.
extern "C" const char* __asan_default_options() {
    return "abort_on_error=1";
}
extern "C" const char* __ubsan_default_options() {
    return "abort_on_error=1:print_stacktrace=1";
}
#endif

namespace {

// The lines run so far, the last of them kept to be shown when something goes wrong.
constexpr size_t kKept = 64;
char recent[kKept][512];
unsigned long linesRun = 0;
uint64_t runSeed = 0;

void writeOut(const char* text) {
    (void)!::write(STDERR_FILENO, text, std::strlen(text));
}

// Async-signal-safe: only write(2) and fixed buffers.
void showRecentLines() {
    char head[128];
    std::snprintf(head, sizeof head, "\norvandel-console-fuzz: seed %llu, after %lu lines; the last ones:\n",
                  static_cast<unsigned long long>(runSeed), linesRun);
    writeOut(head);
    // Oldest first: after 100 lines this starts at 36 and runs to 99, reading slots 36 to 63 and
    // then 0 to 35. Below 64 lines the unsigned subtraction would wrap, so it starts at 0.
    const unsigned long first = linesRun > kKept ? linesRun - kKept : 0;
    for (unsigned long i = first; i < linesRun; ++i) {
        writeOut("  ");
        writeOut(recent[i % kKept]);
        writeOut("\n");
    }
}

// Puts the default action back before raising the signal again, so the process still ends by a
// signal and the caller sees a crash, not a normal exit. A timeout goes on as SIGABRT.
void onFatalSignal(int s) {
    writeOut(s == SIGALRM ? "\norvandel-console-fuzz: a line ran for more than a minute\n"
                          : "\norvandel-console-fuzz: the game died\n");
    showRecentLines();
    ::signal(s, SIG_DFL);
    ::raise(s == SIGALRM ? SIGABRT : s);
}

struct Names {
    std::vector<std::string> fields, operations, elements, lists;
};

struct FieldNames {
    std::vector<std::string>& out;
    template <class T>
    void operator()(const char* name, T&, FieldKind) {
        out.emplace_back(name);
    }
};

// Takes the names from the game's own field visitor, operation table and element macros, so an
// entry added to one of them is fuzzed without a change here. The strings are copies that outlive
// a reset of the game.
Names gameNames(GameController& g) {
    Names n;
    FieldNames fields{n.fields};
    g.visitAllFields(fields);
    for (const auto& [name, op] : gameOperations()) n.operations.push_back(name);
#define ORVANDEL_ELEMENT_NAME(field) n.elements.emplace_back(#field);
    ORVANDEL_SCREEN_ELEMENTS(ORVANDEL_ELEMENT_NAME)
#undef ORVANDEL_ELEMENT_NAME
#define ORVANDEL_LIST_NAME(field) n.lists.emplace_back(#field);
    ORVANDEL_SCREEN_ELEMENT_LISTS(ORVANDEL_LIST_NAME)
#undef ORVANDEL_LIST_NAME
    return n;
}

// Makes the lines from one generator, so each draw shifts the later ones: adding, dropping or
// reordering a draw gives an old seed a different run.
class LineMaker {
  public:
    LineMaker(uint64_t seed, Names names) : rng_(seed), names_(std::move(names)) {}

    std::string next() {
        std::string line = command();
        if (chance(0.08)) mangle(line);
        return line;
    }

  private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    size_t below(size_t n) { return n == 0 ? 0 : size_t(rng_() % n); }
    // Needs a list that is not empty: below(0) gives 0, and there would be no element 0 to refer
    // to.
    const std::string& pick(const std::vector<std::string>& from) { return from[below(from.size())]; }

    // Values where arithmetic and conversions go wrong, and ordinary ones.
    std::string value() {
        // Several entries sit just past a limit: 2147483648 and -2147483649 do not fit a 32-bit
        // int, 1e19 does not fit a signed 64-bit one, 9007199254740993 is 2^53 + 1, which a double
        // cannot hold exactly, and 1e-320 is subnormal.
        static const char* const kOdd[] = {"NaN",
                                           "Infinity",
                                           "-Infinity",
                                           "+Infinity",
                                           "1e308",
                                           "-1e308",
                                           "1e19",
                                           "-1e19",
                                           "2147483647",
                                           "2147483648",
                                           "-2147483649",
                                           "4294967296",
                                           "9007199254740993",
                                           "-1",
                                           "0",
                                           "-0",
                                           "0.5",
                                           "1e-320",
                                           "true",
                                           "false",
                                           "\"\"",
                                           "\"text\"",
                                           "1.5",
                                           "-0.5",
                                           "10",
                                           "99"};
        switch (below(4)) {
            case 0:
                return kOdd[below(std::size(kOdd))];
            case 1:
                // The cast comes before the subtraction because the generator is unsigned: a draw
                // of 5 gives -15, not a huge number. The range is -20 to 179.
                return std::to_string(int64_t(rng_() % 200) - 20);
            case 2:
                // Spreads the magnitudes: -500 to 499 times a power of two from -20 to 59. Draws
                // of 700 and 30 give 200 * 2^10, written 204800.000000; the largest, near 2.9e20,
                // are past 64-bit integers.
                return std::to_string(std::ldexp(double(rng_() % 1000) - 500, int(below(80)) - 20));
            default:
                return "\"" + std::string(below(3) == 0 ? 300 : below(8), char('A' + below(26))) + "\"";
        }
    }
    std::string smallCount() { return std::to_string(below(4) == 0 ? below(300) : below(12)); }
    std::string seconds() { return std::to_string(double(below(300)) / 100.0); }

    std::string command() {
        // The number of case labels is the weight: set and call get 3 lines in 20 each, the other
        // cases 1 in 20.
        switch (below(20)) {
            case 0:
            case 1:
            case 2:
                return "set " + pick(names_.fields) + " " + value();
            case 3:
            case 4:
            case 5: {
                // Mostly as many arguments as the operation takes, to get past its usage check.
                const std::string& name = pick(names_.operations);
                const Operation& op = gameOperations().at(name);
                // With minArgs 1 and maxArgs 3, below(3) adds 0 to 2 and gives 1 to 3 arguments.
                // maxArgs must not be less than minArgs.
                size_t count = op.minArgs + below(op.maxArgs - op.minArgs + 1);
                if (chance(0.1)) count = below(4);
                std::string line = "call " + name;
                for (size_t i = 0; i < count; ++i) line += " " + (chance(0.3) ? smallCount() : value());
                return line;
            }
            case 6:
                return "fast " + smallCount();
            case 7:
                return "slow " + smallCount();
            case 8:
                return "frames " + smallCount() + " " + seconds();
            case 9:
                return "frame " + seconds();
            case 10:
                return "tap " + pick(names_.elements);
            case 11:
                return std::string(below(2) ? "text " : "visible ") + pick(names_.elements);
            case 12:
                return "text " + pick(names_.lists) + " " + value();
            case 13:
                return "select " + pick(names_.elements) + " " + value();
            case 14:
                return "project " + std::to_string(below(230)) + (below(8) == 0 ? "b" : "");
            case 15:
                return "get " + pick(names_.fields);
            case 16: {
                static const char* const kPlain[] = {"columns",       "log",           "prefs",
                                                     "stocks",        "tourney",       "projects",
                                                     "notices",       "save",          "record game",
                                                     "record combat", "record screen", "record projects",
                                                     "restorepoints"};
                return kPlain[below(std::size(kPlain))];
            }
            case 17:
                if (below(10) == 0) return "reset";
                return below(2) ? "restore " + smallCount() : "dismiss " + value();
            case 18:
                return "seed " + value();
            default:
                // Tokens thrown together: what a typing error or a broken script makes.
                std::string line;
                for (size_t i = below(5) + 1; i > 0; --i) {
                    const std::vector<std::string>* pools[] = {&names_.fields, &names_.operations,
                                                               &names_.elements};
                    line += (below(2) ? pick(*pools[below(3)]) : value()) + " ";
                }
                return line;
        }
    }

    // Makes one to four edits, each on the line as the last one left it. It stops once the line is
    // empty, as there is then no position to erase or overwrite.
    void mangle(std::string& line) {
        for (size_t i = below(4) + 1; i > 0 && !line.empty(); --i) {
            const size_t at = below(line.size());
            switch (below(3)) {
                case 0:
                    line.erase(at, 1);
                    break;
                case 1:
                    // The literal has seven characters, among them the quote and # that the
                    // tokenizer acts on. Index 7 picks its closing NUL, so a zero byte can be
                    // inserted as well.
                    line.insert(at, 1, "\"#\\ \t\x01\xff"[below(8)]);
                    break;
                default:
                    // Keeps the low byte of the draw, so line breaks, zero bytes and broken UTF-8
                    // can come up too.
                    line[at] = char(rng_());
            }
        }
    }

    std::mt19937_64 rng_;
    Names names_;
};

struct Arguments {
    double seconds = 10;
    uint64_t seed = 0;
    unsigned long lines = 0;  // 0: until the time is up
    std::filesystem::path dataDir;
    bool verbose = false;
};

// An option whose value is missing falls through to the last branch, and a number that cannot be
// read throws; both give false, and main then shows the usage.
bool parse(int argc, char** argv, Arguments& a) {
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            const bool more = i + 1 < argc;
            if (arg == "--seconds" && more)
                a.seconds = std::stod(argv[++i]);
            else if (arg == "--seed" && more)
                a.seed = std::stoull(argv[++i]);
            else if (arg == "--lines" && more)
                a.lines = std::stoul(argv[++i]);
            else if (arg == "--data-dir" && more)
                a.dataDir = argv[++i];
            else if (arg == "--verbose")
                a.verbose = true;
            else
                return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: orvandel-console-fuzz [--seconds S] [--seed N] [--lines N] [--data-dir DIR] "
                     "[--verbose]\n");
        return 2;
    }
    if (args.seed == 0) args.seed = std::random_device{}();
    runSeed = args.seed;
    platform::setLogToStderr(false);
    for (int s : {SIGABRT, SIGALRM}) ::signal(s, onFatalSignal);
#ifndef __SANITIZE_ADDRESS__
    for (int s : {SIGSEGV, SIGFPE, SIGBUS}) ::signal(s, onFatalSignal);  // the sanitizers report these
#endif
    ::signal(SIGXFSZ, SIG_IGN);

    std::filesystem::path dir = args.dataDir;
    if (dir.empty()) {
        // mkdtemp writes the name it chose over the XXXXXX in this string, so the pattern must be
        // writable and holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvandel-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return 1;
        dir = pattern;
    }
    std::printf("orvandel-console-fuzz: seed %llu\n", static_cast<unsigned long long>(args.seed));
    // Flushed now because abort() may lose buffered text, and the seed with it.
    std::fflush(stdout);
    int status = 0;
    {
        // The enclosing block destroys the console, and with it the store, before the directory is
        // removed below.
        Console console(Console::Options{dir, args.seed});
        if (!console.startError().empty() || !console.game()) {
            std::fprintf(stderr, "orvandel-console-fuzz: no game: %s\n", console.startError().c_str());
            return 1;
        }
        // The store does not need to wait for the disk: this game is thrown away.
        console.prefs()->setWaitForTheDisk(false);
        LineMaker lines(args.seed, gameNames(*console.game()));
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(args.seconds);
        // A count given by --lines replaces the time limit. The clock is read only between lines;
        // a line that hangs is left to the alarm.
        while (args.lines ? linesRun < args.lines : std::chrono::steady_clock::now() < end) {
            const std::string line = lines.next();
            // Recorded and counted before it runs, so a crash shows this line last. The copy ends
            // at the first zero byte, which a mangled line may hold.
            std::snprintf(recent[linesRun % kKept], sizeof recent[0], "%s", line.c_str());
            ++linesRun;
            ::alarm(60);
            // The 60 second alarm covers this call alone; cancelling it afterwards keeps slow
            // output from counting against the line.
            const auto answer = console.execute(line);
            ::alarm(0);
            // Mangled bytes may come back in an answer, and dump() throws on invalid UTF-8 by
            // default; the replace handler substitutes them.
            if (args.verbose)
                std::printf(
                    "%s\t%s\n", line.c_str(),
                    answer ? answer->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str()
                           : "-");
            // A missing game raises no signal, so the lines are shown from here. Leaving by break,
            // not return, still lets the temporary directory be removed.
            if (!console.game()) {
                std::fprintf(stderr, "orvandel-console-fuzz: the game screen is gone\n");
                showRecentLines();
                status = 1;
                break;
            }
        }
    }
    // Removes only a directory made above; one given by --data-dir stays, with whatever the run
    // left in it.
    if (args.dataDir.empty()) std::filesystem::remove_all(dir);
    if (status == 0) std::printf("orvandel-console-fuzz: %lu lines, nothing found\n", linesRun);
    return status;
}
