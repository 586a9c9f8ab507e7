#pragma once
// The headless console: a running game driven by one command per line, each answered (when it
// answers) with one JSON object. Tests, benchmarks and outside checks drive the game through it.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FieldAccess.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"

class GameController;

class Console {
  public:
    struct Options {
        std::filesystem::path dataDir;  // empty: the default data directory
        uint64_t seed = 1;
        bool development = false;  // development commands (the clear-all key) work
        bool save = true;          // the game is saved when the run ends, as the window does on close
    };

    explicit Console(Options options);
    ~Console();

    // Why the game could not start (another game holds the data directory), or empty.
    const std::string& startError() const { return startError_; }

    // Runs one line. Answers nothing for a blank line, a comment or a command without a result.
    std::optional<nlohmann::json> execute(std::string_view line);
    bool quitRequested() const { return quit_; }
    // The end of the run (quit, the end of the input, a signal): saves the game as the window does
    // when it closes, unless saving is off or has stopped. False when the save did not reach the disk.
    bool finish();

    platform::Engine& engine() { return engine_; }
    platform::PrefStore* prefs() { return prefs_.get(); }
    GameController* game() const;

    // A token of a command line: a bare word or number, or a double-quoted string.
    using Token = CommandValue;
    // Splits a line into tokens; `#` outside quotes starts a comment. Empty on an unclosed quote
    // (with `error` set).
    static std::vector<Token> tokenize(std::string_view line, std::string* error);

  private:
    std::optional<nlohmann::json> run(const std::vector<Token>& tokens);

    Options options_;
    std::unique_ptr<platform::PrefStore> prefs_;
    std::string startError_;
    platform::Engine engine_;
    bool quit_ = false;
};
