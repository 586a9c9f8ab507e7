#include "core/InitialValues.h"

#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "persist/SaveManager.h"
#include "platform/PrefStore.h"
#include "prestige/ArtifactManager.h"
#include "prestige/ArtifactPanel.h"
#include "projects/ProjectList.h"
#include "strategy/Strats.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"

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
    if (g->projectList) g->projectList->InitializeData();
}

void InitialValues::BeginNewGame(int slotNum) {
    GameController* g = GameController::game();
    if (!g) return;
    // 1-2.
    if (g->projectList) g->projectList->InitializeData();
    InitializeFreshData();
    // 3. The tournament strategies.
    if (g->s) g->s->InitializeStrats();
    // 4.
    if (g->objectController) g->objectController->InitialSetup();
    // 5.
    g->InitQChipList();
    // 6.
    if (g->layoutManager) g->layoutManager->StartingItems();
    // The investment and strategy drop-downs' listeners, on the objects the screen has made.
    g->BindInvestmentControls();
    g->BindStrategyControls();
    // 7.
    if (g->saveManager && g->saveManager->HasSavedGame(slotNum)) LoadData(slotNum);
    g->resumeInterruptedTourney();
    // 8.
    if (const platform::PrefStore* prefs = engine().prefs()) {
        g->prestigeU = g->saveManager ? g->saveManager->ReadLevel("prestigeU") : 0;
        g->prestigeS = g->saveManager ? g->saveManager->ReadLevel("prestigeS") : 0;
        g->soundOn = prefs->getInt("soundOn", 1) == 1;
    }
    // 9-11.
    g->StartArtifacts();
    // 12.
    g->ShowArtifactsIfDue();
    // 13.
    g->artifacts().SetupArtifactMults();
    g->artifacts().LoadActiveArtifacts();
    if (g->objectController && g->milestoneFlag == 16) {
        // A game saved after the final message shows nothing but its wire.
        for (int x = 0; x < 4; ++x) g->objectController->ClearColumn(x);
        g->objectController->AddObjectToColumn(g->wireProductionDivElement, 0);
    }
    // 15.
    if (g->artifactPanel) g->artifactPanel->UpdateHeight();
    if (g->objectController) g->objectController->DisplayAllColumns();
    g->showStartingDisplays();
    g->initialized = true;
    OpeningMessage();
    g->vertUpdate = 2;
}

void InitialValues::OpeningMessage() {
    GameController* g = GameController::game();
    if (!g) return;
    for (int i = 0; i < 5; ++i) g->displayMessage(" ");
    g->displayMessage("Welcome to Orvandel");
    if (g->prestigeU > 0) g->displayMessage("World Level: " + format::plain(g->prestigeU + 1));
    if (g->prestigeS > 0) g->displayMessage("Simulation Level: " + format::plain(g->prestigeS + 1));
}
