#pragma once
// Time the game was given no frames for, made up afterwards. A browser gives a hidden tab no
// frames at all; when it shows again, the time it missed runs as engine frames of at most 0.1 s
// each (as a minimized desktop window runs it), so every slow step, sale and wire price falls where
// it would have. A few milliseconds of them run per drawn frame, the saves wait until the end (one
// save then), and no more than a day is made up.
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/Engine.h"

namespace app {

class CatchUp {
  public:
    static constexpr int64_t kStepMilliseconds = 100;
    static constexpr double kMostSeconds = 24 * 3600;
    // A catch-up expected to take longer than this shows its progress.
    static constexpr double kShownAfterSeconds = 0.5;

    // Adds time to make up; past a day the rest is dropped.
    void owe(double seconds);
    bool active() const { return owedMs_ > 0; }
    // Runs owed time on `engine` until `budget` of real time is spent or nothing is owed; the last
    // batch ends with the save that was held back. `now` reads the real clock (tests give theirs).
    void run(
        platform::Engine& engine, std::chrono::duration<double> budget,
        const std::function<std::chrono::steady_clock::time_point()>& now = std::chrono::steady_clock::now);
    // The share of the owed time made up so far, 0 to 1.
    double progress() const { return totalMs_ > 0 ? 1 - double(owedMs_) / double(totalMs_) : 1; }
    // Whether its progress is worth showing: a catch-up that takes more than half a second.
    bool worthShowing() const { return active() && shown_; }

  private:
    // Whole milliseconds, so that an hour runs as exactly 36,000 frames of 0.1 s.
    int64_t owedMs_ = 0;
    int64_t totalMs_ = 0;
    double secondsPerGameSecond_ = 0;  // real time a second of game time took, as last measured
    bool shown_ = false;
};

}  // namespace app
