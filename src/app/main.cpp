// orvandel: the game in a window.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const app::CommandLine line = app::parseCommandLine(args);
    switch (line.action) {
        case app::CommandLine::Action::Help:
            std::fputs(app::usageText().c_str(), stdout);
            return 0;
        case app::CommandLine::Action::Version:
            std::fputs(app::versionText().c_str(), stdout);
            return 0;
        case app::CommandLine::Action::Error:
            std::fprintf(stderr, "orvandel: %s\nTry 'orvandel --help'.\n", line.error.c_str());
            return 2;
        case app::CommandLine::Action::Run:
            break;
    }
    app::App program(line.options);
    return program.run();
}
