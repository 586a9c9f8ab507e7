#pragma once
// A whole business phase played headless: a fresh game under a seed, started as the window starts
// it, played by the player's rules in frames of 0.1 s until the hypnodrones are released or the
// game stands still, with one save and reload of the game screen on the way. The result is one
// JSON summary: milestones, bought projects, final values, the reload check and the taps made.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Hands.h"
#include "Player.h"
#include "StateSnapshot.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"

struct AutoplayOptions {
    uint64_t seed = 1;
    std::filesystem::path dataDir;  // empty: a temporary directory, removed afterwards
    bool reloadRound = true;        // save and load the game screen once on the way
    bool idle = false;              // the player watches and never taps (to see a stuck game)
    bool allProjects = false;       // the player is a completionist (see Player::completionist)
    double stuckAfter = 4 * 3600;   // seconds of game time without a new milestone or project
    double traceEvery = 0;          // seconds of game time between trace lines on standard error; 0: none
};

class Autoplayer {
  public:
    // Exit codes of the program.
    static constexpr int kReached = 0;
    static constexpr int kStuck = 1;
    static constexpr int kReloadMismatch = 3;

    explicit Autoplayer(AutoplayOptions options);
    ~Autoplayer();

    // Why no game could start (the data directory is held or holds a saved game), or empty.
    const std::string& startError() const { return startError_; }

    // Plays to the release of the hypnodrones, or until stuck. Call once.
    nlohmann::ordered_json run();
    int exitCode() const { return exitCode_; }

    // The cost of the run: CPU seconds spent in run(), and the fast steps it played.
    double cpuSeconds() const { return cpuSeconds_; }
    double fastSteps() const { return fastSteps_; }

  private:
    void watch(GameController& g);
    void trace(const GameController& g);
    bool reloadDue(const GameController& g) const;
    void reload();
    double now() const;
    nlohmann::ordered_json finalValues(const GameController& g) const;
    nlohmann::ordered_json stuckReport(const GameController& g) const;

    // A directory made for this run, removed with everything in it after the game and the store.
    struct TempDir {
        std::filesystem::path path;
        ~TempDir();
    };

    AutoplayOptions options_;
    TempDir tempDir_;
    std::unique_ptr<platform::PrefStore> prefs_;
    std::string startError_;
    platform::Engine engine_;  // after the store: the game goes before the store it writes to

    Player player_;
    Hands hands_;
    GameController* watched_ = nullptr;
    nlohmann::ordered_json milestones_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json projects_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json reload_;  // null until the round trip is made
    double lastProgress_ = 0;
    double nextTrace_ = 0;
    int exitCode_ = kStuck;
    double cpuSeconds_ = 0;
    double fastSteps_ = 0;
};
