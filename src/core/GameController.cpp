/*
 * Keeps at most one controller registered for the process, which game() hands out, and prepares it
 * when it starts. Dummies and surplus controllers stay unregistered, so start() sets only the
 * engine's sleep and frame rate for them. copyRestoredFrom() takes over state from another
 * controller, and the formatting methods forward to the format functions.
 */
#include "core/GameController.h"

#include "core/InitialValues.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"
#include "stats/History.h"

namespace {
GameController* registeredController = nullptr;
}

GameController::GameController(platform::Engine& engine, bool dummy) : platform::Behaviour(engine) {
    saveGameDummy = dummy;
    if (saveGameDummy) return;
    if (registeredController) {
        // A second live controller gives way to the one that is already running.
        enabled = false;
        return;
    }
    registeredController = this;
    registered_ = true;
}

GameController::~GameController() {
    // Only the registered controller clears the pointer; destroying a dummy or a surplus one
    // leaves the running game reachable.
    if (registered_) registeredController = nullptr;
}

GameController* GameController::game() {
    return registeredController;
}

void GameController::start() {
    engine().setNeverSleep(true);
    engine().setTargetFrameRate(60);
    if (saveGameDummy || !registered_) return;
    artifactManager = &ArtifactManager::Instance();
    if (menuTarget) menuDesiredPosition = {menuTarget->position.x, menuTarget->position.y};
    if (menuParent) menuUpPosition = {menuParent->position.x, menuParent->position.y};
    BindMenu();
    if (initialValues) initialValues->BeginNewGame(0);
}

void GameController::copyRestoredFrom(const GameController& saved) {
// The kind is tested at compile time for each listed field, so those not marked Restored keep
// their present values.
#define ORVANDEL_COPY_RESTORED(type, name, init, kind) \
    if constexpr (FieldKind::kind == FieldKind::Restored) name = saved.name;
    ORVANDEL_STATE_FIELDS(ORVANDEL_COPY_RESTORED)
#undef ORVANDEL_COPY_RESTORED
    qChips = saved.qChips;
    stocks = saved.stocks;
}

ArtifactManager& GameController::artifacts() const {
    // Falls back to the shared instance until start() has set the pointer, and for controllers
    // where it never does.
    return artifactManager ? *artifactManager : ArtifactManager::Instance();
}

std::string GameController::formatWithCommas(double i, int number) const {
    return format::formatWithCommas(i, number);
}

std::string GameController::numberCruncher(double number, double decimals) const {
    return format::numberCruncher(number, decimals);
}

std::string GameController::timeCruncher(double t) const {
    return format::timeCruncher(t);
}
