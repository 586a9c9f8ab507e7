// orvandel: the game in a window.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "persist/Transfer.h"
#include "platform/Log.h"
#include "platform/Paths.h"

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
    // A saved game out or in needs no window, and no display either.
    const app::Options& o = line.options;
    if (o.exportTo || o.importFrom) {
        const std::filesystem::path dataDir = o.dataDir ? *o.dataDir : platform::defaultDataDir();
        platform::setLogToStderr(false);  // the answer says what matters
        const saved::TransferResult r =
            o.exportTo ? saved::exportFromCommandLine(dataDir, *o.exportTo)
                       : saved::importFromCommandLine(dataDir, *o.importFrom, o.replaceLasting);
        std::fprintf(r.status == 0 ? stdout : stderr, "%s%s\n",
                     r.status == 0 ? "" : "orvandel: ", r.message.c_str());
        return r.status;
    }
    // On the heap: in a browser run() hands the frames to the page and never returns.
    auto program = std::make_unique<app::App>(line.options);
    return program->run();
}
