#pragma once
// The program's command line. Parsing knows nothing of SDL so it can be tested alone.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::optional<std::filesystem::path> dataDir;
    std::optional<uint64_t> seed;     // absent: a fresh seed per run
    std::optional<bool> fullscreen;   // --fullscreen / --windowed; absent: as last time
    std::optional<int> scalePercent;  // --scale; absent: the setting, else the display's DPI
    bool dev = false;                 // the development key
    std::optional<std::filesystem::path> script;
    // Without a window: the saved game out to a file, or in from one.
    std::optional<std::filesystem::path> exportTo;
    std::optional<std::filesystem::path> importFrom;
    bool replaceLasting = false;  // --replace-lasting: an import may take away what lasts across games
};

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    Options options;
    std::string error;  // for Action::Error
};

CommandLine parseCommandLine(const std::vector<std::string>& args);  // args without the program name
std::string usageText();
std::string versionText();

constexpr int kMinScalePercent = 75;
constexpr int kMaxScalePercent = 200;

}  // namespace app
