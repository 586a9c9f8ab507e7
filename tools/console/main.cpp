// orvandel-console: drives a headless game with one command per line, from a file or standard input.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "Console.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Signals.h"

namespace {

// Returns 2 so that a bad command line can end main with return usage(); --help prints the same
// text but exits with 0.
int usage() {
    std::fprintf(
        stderr,
        "usage: orvandel-console [--data-dir DIR] [--seed N] [--dev] [--no-save] [--verbose] [FILE]\n"
        "Reads commands from FILE or standard input, one per line; prints one JSON object per answer.\n"
        "The game is saved when the input ends or on quit, unless --no-save is given.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Console::Options options;
    std::string file;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            try {
                options.seed = std::stoull(argv[++i]);
            } catch (const std::exception&) {
                return usage();
            }
        } else if (arg == "--dev") {
            options.development = true;
        } else if (arg == "--no-save") {
            options.save = false;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
            // Only the first bare word is taken as the file. A second one, an empty argument, an
            // unknown option or an option missing its value ends in the usage text.
            file = arg;
        } else {
            return usage();
        }
    }
    // The process log would mix with the answers; it is shown only when asked for.
    platform::setLogToStderr(verbose);

    std::ifstream in;
    if (!file.empty()) {
        in.open(file);
        if (!in) {
            std::fprintf(stderr, "orvandel-console: cannot read %s\n", file.c_str());
            return 1;
        }
    }
    std::istream& input = file.empty() ? std::cin : in;
    // The prompt is shown only when a terminal is typing the commands, so a scripted run prints
    // nothing but answers.
    const bool interactive = file.empty() && isatty(STDIN_FILENO);

    Console console(options);
    if (!console.startError().empty()) {
        // Sent to standard output as a JSON object, so a program reading the answers sees the
        // reason as well.
        std::cout << nlohmann::json{{"error", console.startError()}}.dump() << "\n";
        return 1;
    }
    // Closing the terminal, or being told to stop, ends the run as quit does: with a save.
    platform::catchQuitSignals({SIGTERM, SIGINT, SIGHUP});
    std::string line;
    // Both ways of stopping are checked before the next line is read, and lead, as the end of the
    // input does, to the save below.
    while (!console.quitRequested() && platform::quitSignal() == 0) {
        if (interactive) std::cout << "> " << std::flush;
        if (!std::getline(input, line)) break;
        // Each answer is flushed at once because a program driving the console may wait for it
        // before sending its next line.
        if (auto answer = console.execute(line))
            std::cout << answer->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n"
                      << std::flush;
    }
    // A failed save turns the exit code into 1, so a script can notice it even when its commands
    // were answered.
    if (!console.finish()) {
        std::fprintf(stderr, "orvandel-console: the game could not be saved to %s\n",
                     (options.dataDir.empty() ? platform::defaultDataDir() : options.dataDir).c_str());
        return 1;
    }
    return 0;
}
