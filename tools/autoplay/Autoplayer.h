#pragma once
// A game played headless from its first clip: a fresh game under a seed, started as the window
// starts it, played by the player's rules in frames of 0.1 s until the goal's project is bought
// (the release of the hypnodrones, or the launch of the probes) or its milestone comes (the
// universe made into clips, the closing line), or the game stands still, with saves and reloads of
// the game screen on the way. The result is one JSON summary: milestones, bought projects, final
// values, the reload checks and the taps made.
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Hands.h"
#include "Player.h"
#include "StateSnapshot.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"

class GameController;

// A save-and-load round: the key of its report in the summary, and the moment it is made at.
struct ReloadRound {
    const char* key;
    bool (*moment)(const GameController& g);
};

// How far a run plays: to the purchase of a project, then the frames that bring the milestone it
// leads to, or to a milestone itself. The save-and-load rounds are made in order, each at its moment.
struct AutoplayGoal {
    const char* name;
    const char* project;    // its number: the run ends when the player's tap buys it; null: none
    const char* milestone;  // the start of the message that follows the purchase, or that ends the run
    ReloadRound rounds[3];  // the first with a null moment ends the list
    bool earthInFinal;      // the final values include what the Earth phase leaves behind
    bool spaceInFinal;      // ...and what the space phase does
    // How the player answers the drifters' offer of exile; the goals before it never hear it.
    Player::Exile exile = Player::Exile::Undecided;
    // The goal's purchase begins the next game: the run ends with that game's first frame.
    bool nextGame = false;
    // Games in a row: each square is left by a new world, and the run ends with the first frame
    // of the game after the last.
    bool inARow = false;
};
// The goals by name: "release" (the hypnodrones, the end of the business phase), "space" (the
// launch of the probes, the end of the Earth phase), "universe" (the universe all clips,
// milestone 15), "end" (the exile rejected, everything taken apart, the closing line) and "next"
// (the exile accepted, and the next game begun in the universe next door), "games" (games in a
// row, each left by a world of the player's choice, with artifacts); null for another name.
const AutoplayGoal* findAutoplayGoal(std::string_view name);

struct AutoplayOptions {
    const AutoplayGoal* goal = findAutoplayGoal("release");
    uint64_t seed = 1;
    std::filesystem::path dataDir;    // empty: a temporary directory, removed afterwards
    bool reloadRound = true;          // save and load the game screen once on the way
    bool idle = false;                // the player watches and never taps (to see a stuck game)
    bool allProjects = false;         // the player is a completionist (see Player::completionist)
    double stuckAfter = 4 * 3600;     // seconds of game time without a new milestone or project
    double giveUpAfter = 100 * 3600;  // seconds of game time in all, whatever happens
    const volatile std::sig_atomic_t* stop = nullptr;  // set (by a signal) to end the run early
    double traceEvery = 0;  // seconds of game time between trace lines on standard error; 0: none
    double stopAt = 0;      // seconds of game time after which the run ends, its game saved; 0: never
    int games = 3;          // with the goal "games": how many whole games are played in a row
};

class Autoplayer {
  public:
    // Exit codes of the program.
    static constexpr int kReached = 0;
    static constexpr int kStuck = 1;
    static constexpr int kReloadMismatch = 3;
    static constexpr int kInterrupted = 130;

    explicit Autoplayer(AutoplayOptions options);
    ~Autoplayer();

    // Why no game could start (the data directory is held or holds a saved game), or empty.
    const std::string& startError() const { return startError_; }

    // Plays to the goal, or until stuck. Call once.
    nlohmann::ordered_json run();
    int exitCode() const { return exitCode_; }

    // The cost of the run: CPU seconds spent in run(), and the fast steps it played.
    double cpuSeconds() const { return cpuSeconds_; }
    double fastSteps() const { return fastSteps_; }

  private:
    void watch(GameController& g);
    void trace(const GameController& g);
    bool reloadDue(const GameController& g) const;
    size_t roundCount() const;
    // Saves and loads; the comparison's result goes into `into`.
    void reload(nlohmann::ordered_json& into);
    double now() const;
    nlohmann::ordered_json finalValues(const GameController& g) const;
    bool goalReached(const GameController& g) const;
    nlohmann::ordered_json stuckReport(const GameController& g, const char* reason) const;
    nlohmann::ordered_json nextGameValues(const GameController& g) const;
    // Games in a row: the account of a game opened at its start and closed when its square is left.
    void beginGame(const GameController& g);
    void endGame(const GameController& g);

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
    std::vector<nlohmann::ordered_json> reloads_;  // the rounds made so far, in the goal's order
    nlohmann::ordered_json games_ = nlohmann::ordered_json::array();  // the games left so far
    nlohmann::ordered_json game_;  // the game under way: its square and artifacts
    double gameCpuStart_ = 0;
    bool left_ = false;        // the last frame's tap left the square
    double playedBefore_ = 0;  // fast steps of the games left
    double firstDemand_ = 0;   // the first game's demand after its first frame
    double lastProgress_ = 0;
    double nextTrace_ = 0;
    int exitCode_ = kStuck;
    double cpuSeconds_ = 0;
    double fastSteps_ = 0;
};
