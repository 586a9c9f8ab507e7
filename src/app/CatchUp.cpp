#include "app/CatchUp.h"

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "persist/SaveManager.h"
#include "platform/Log.h"

namespace app {

void CatchUp::owe(double seconds) {
    if (seconds <= 0) return;
    const int64_t most = int64_t(kMostSeconds * 1000);
    int64_t ms = int64_t(seconds * 1000 + 0.5);
    if (ms > most - owedMs_) {
        platform::logWarning("The game was away for more than a day; it makes up one day (" +
                             std::to_string((ms - (most - owedMs_)) / 1000) + " s left out)");
        ms = most - owedMs_;
    }
    owedMs_ += ms;
    totalMs_ += ms;
}

void CatchUp::run(platform::Engine& engine, std::chrono::duration<double> budget,
                  const std::function<std::chrono::steady_clock::time_point()>& now) {
    if (!active()) return;
    engine.setSavesHeld(true);
    const auto start = now();
    int64_t ranMs = 0;
    while (owedMs_ > 0) {
        const int64_t step = std::min(kStepMilliseconds, owedMs_);
        engine.frame(step == kStepMilliseconds ? 0.1f : float(step) / 1000.0f);
        owedMs_ -= step;
        ranMs += step;
        if (now() - start >= budget) break;
    }
    const double spent = std::chrono::duration<double>(now() - start).count();
    if (ranMs > 0) secondsPerGameSecond_ = spent / (double(ranMs) / 1000.0);
    if (double(owedMs_) / 1000.0 * secondsPerGameSecond_ > kShownAfterSeconds) shown_ = true;
    if (owedMs_ > 0) return;
    totalMs_ = 0;
    shown_ = false;
    engine.setSavesHeld(false);
    GameController* g = GameController::game();
    if (g && g->saveManager && g->initialized && !g->saveManager->SavingStopped())
        g->saveManager->SaveGame(0);
}

}  // namespace app
