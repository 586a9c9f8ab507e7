#include "core/InitialValues.h"

#include <cmath>

#include "core/GameController.h"
#include "strategy/Strats.h"

void InitialValues::InitializeFreshData() {
    GameController* g = GameController::game();
    if (!g) return;
    g->alphabet.clear();
    for (char c = 'A'; c <= 'Z'; ++c) g->alphabet.emplace_back(1, c);
    // Computed in single precision from the current probe trust, as the price rule has it.
    g->probeTrustCost = std::floor(500.0 * std::pow(double(float(g->probeTrust) + 1.0f), double(1.47f)));
    g->incomeTracker.clear();
    g->ownedPayoffGrid = std::make_unique<PayoffGrid>();
    g->payoffGrid = g->ownedPayoffGrid.get();
    g->stocks.clear();
    // Business, computing and flag values: the controller's initial values are the fresh ones.
    g->incomeTracker = {};
    // Earth, power, swarm, quantum and ending values.
    g->synchCost = 5000;
    g->foundMatter = g->availableMatter;
    g->resetFlag = 2;
    g->threnodyLoadedBool = false;
    // (the project catalogue is rebuilt here once projects exist)
}

void InitialValues::BeginNewGame(int /*slotNum*/) {
    GameController* g = GameController::game();
    if (!g) return;
    // 1. (the project catalogue is built here once projects exist)
    InitializeFreshData();
    // 3. The tournament strategies.
    if (g->s) g->s->InitializeStrats();
    // 4. (the screen objects are set up here once the screen model exists)
    // 5.
    g->InitQChipList();
    // 6. (the starting panels are revealed here once the screen model exists)
    // The investment and strategy drop-downs' listeners, on the objects the screen has made.
    g->BindInvestmentControls();
    g->BindStrategyControls();
    // 7. (a saved game in the slot is loaded here once saving exists)
    g->resumeInterruptedTourney();
    // 8-15. (levels, sound, artifacts and the first layout come with their mechanics)
    g->initialized = true;
    // 17. (the opening message is written here once the message log exists)
    g->vertUpdate = 2;
}
