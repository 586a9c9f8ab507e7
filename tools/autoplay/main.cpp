// orvandel-autoplay: plays a fresh game's business phase by a good player's rules, headless, and
// prints what happened as one JSON object.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "Autoplayer.h"
#include "platform/Log.h"

namespace {

// Written by the signal handler and read through options.stop, hence volatile and sig_atomic_t,
// the type the language lets a handler write.
volatile std::sig_atomic_t interrupted = 0;

void interrupt(int) {
    interrupted = 1;
}

// Returns the exit status for bad arguments, so callers can write "return usage()"; --help ignores
// it and exits with 0. The text goes to stderr, which leaves stdout to the JSON.
int usage() {
    std::fprintf(
        stderr,
        "usage: orvandel-autoplay --seed N [--until release|space|universe|end|next | --games N] [--data-dir "
        "DIR] "
        "[--all-projects] "
        "[--no-reload]\n"
        "                         [--stop-at SECONDS] [--timing] [--trace SECONDS] [--verbose]\n"
        "Plays from the first clip to the release of the hypnodrones (or the launch of the probes, the\n"
        "universe made into clips, the closing line, or the next universe; or N whole games in a row, each\n"
        "left by a new world) and prints a JSON summary.\n"
        "Exit status: 0 goal reached, 1 stuck, 2 bad arguments or no game, 3 the reload changed the game,\n"
        "130 interrupted.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    AutoplayOptions options;
    bool seedGiven = false, timing = false, verbose = false;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value also tests i + 1 < argc. Given last without its value, it
        // matches no branch and falls through to the usage text.
        const std::string arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            try {
                size_t used = 0;
                const std::string text = argv[++i];
                options.seed = std::stoull(text, &used);
                // stoull stops at the first character that is no digit and accepts a minus sign by
                // wrapping round. "12x" is refused because used is 2 and the size 3, "-1" by its
                // first character. Empty or too large text throws and is caught below.
                if (used != text.size() || text[0] == '-') return usage();
            } catch (const std::exception&) {
                return usage();
            }
            seedGiven = true;
        } else if (arg == "--until" && i + 1 < argc) {
            options.goal = findAutoplayGoal(argv[++i]);
            if (!options.goal) return usage();
        } else if (arg == "--games" && i + 1 < argc) {
            options.goal = findAutoplayGoal("games");
            // atoi gives 0 for text without a leading number, which the next check refuses; "3x"
            // still reads as 3.
            options.games = std::atoi(argv[++i]);
            if (options.games < 1) return usage();
        } else if (arg == "--data-dir" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (arg == "--all-projects") {
            options.allProjects = true;
        } else if (arg == "--no-reload") {
            options.reloadRound = false;
        } else if (arg == "--stop-at" && i + 1 < argc) {
            // atof reports no error: text that is not a number becomes 0.
            options.stopAt = std::atof(argv[++i]);
        } else if (arg == "--trace" && i + 1 < argc) {
            options.traceEvery = std::atof(argv[++i]);
        } else if (arg == "--timing") {
            timing = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            return usage();
        }
    }
    // Tested after the loop, so that --help works without a seed.
    if (!seedGiven) return usage();
    platform::setLogToStderr(verbose);
    // An interrupted run still ends properly: the game and its store close, a temporary data
    // directory is removed, and the summary so far is printed.
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    // The handler only sets the flag, so the run ends when the player next looks at it through
    // this pointer.
    options.stop = &interrupted;

    Autoplayer player(options);
    const nlohmann::ordered_json summary = player.run();
    // Printed before the error check, so a failed run still shows its summary. Broken UTF-8 is
    // replaced, as dump would otherwise throw.
    std::cout << summary.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    if (summary.contains("error")) return 2;
    if (timing) {
        // A second of game time is 100 fast steps, so 6000 steps count as 60 s.
        const double game = player.fastSteps() / 100;
        const double cpu = player.cpuSeconds();
        // Goes to stderr to keep stdout pure JSON. When no CPU time was measured the rates print
        // as 0, which avoids a division by zero.
        std::fprintf(stderr,
                     "%.0f s of game time (%.0f fast steps) in %.3f s of CPU: %.0f game seconds and %.0f "
                     "fast steps per CPU second\n",
                     game, player.fastSteps(), cpu, cpu > 0 ? game / cpu : 0.0,
                     cpu > 0 ? player.fastSteps() / cpu : 0.0);
    }
    return player.exitCode();
}
