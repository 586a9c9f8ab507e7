// The frame scheduler: each frame's elapsed time becomes fast steps of 10 ms, at most one slow
// step of 100 ms and the investment engine's three timers. The timers are single precision and
// so are their constants; the rounding of 32-bit arithmetic decides how many steps a frame runs.
//
// A frame's fast steps are one batch: only its last step writes the screen (writesScreen()), at
// the same points of the step as ever, so a tap, a script, the console or a save between frames
// reads exactly what step after step would have left, without the writes of the steps between.
#include <cmath>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "persist/SaveManager.h"
#include "platform/Log.h"
#include "prestige/ArtifactManager.h"
#include "stats/History.h"
#include "support/Helpers.h"
#include "view/ButtonUpdate.h"
#include "view/ObjectController.h"

void GameController::update(float dt) {
    if (vertUpdate >= 1) {
        if (objectController) objectController->DisplayAllColumns();
        updateButtons();
        platform::logInfo("DISPLAYING ALL COLUMNS" + std::to_string(vertUpdate));
        --vertUpdate;
    }
    if (saveGameDummy || !initialized) return;

    timer += dt;
    Helpers::StartWhileLoopCounter();
    while (Helpers::WhileLoopTick(true) && timer > 0.01f) {
        // The loop's own test, one step ahead: is this the frame's last step?
        const float next = timer - 0.01f;
        const bool last = Helpers::whileLoopCounter() + 1 >= Helpers::WHILE_LOOP_INSANITY || !(next > 0.01f);
        fastStep(last || !batchFrameSteps);
        timer -= 0.01f;
    }

    slowTimer += dt;
    if (Helpers::WhileLoopTick(true) && slowTimer > 0.1f) {
        slowTimer -= 0.1f;
        SlowLoop();
    }

    stockTimer1 += dt;
    stockTimer2 += dt;
    redrawStockTimer += dt;
    if (stockTimer1 > 2.5f) {
        stockTimer1 -= 2.5f;
        UpdateStockCode();
    }
    if (humanFlag == 1 && stockTimer2 > 1.0f) {
        stockTimer2 -= 1.0f;
        stockShop();
    }
    if (redrawStockTimer > 0.1f) {
        redrawStockTimer -= 0.1f;
        ReDrawStocks();
    }
}

void GameController::FastLoop() {
    fastStep(true);
}

void GameController::runFastSteps(long n) {
    for (long i = 1; i <= n; ++i) fastStep(i == n);
}

void GameController::updateButtons() {
    // The tournament first, as the buttons read whether one runs; the reveal after them, as they
    // read nothing it changes.
    checkAutoTourney();
    countProbeDesignPoints();
    if (buttonUpdate && writesScreen()) buttonUpdate->buttonUpdate();
    ShowClippersIfDue();
}

void GameController::fastStep(bool shown) {
    quietStep_ = !shown;
    ticks += 1;
    milestoneCheck();
    updateButtons();
    if (compFlag == 1) {
        calculateOperations();
        manageProjects();
    }
    if (humanFlag == 1) calculateTrust();
    if (qFlag == 1) quantumCompute();
    updateStats();
    milestoneCheck();

    clipRateTracker += 1;
    if (rateStepsSinceStart_ >= 0) ++rateStepsSinceStart_;
    if (clipRateTracker < 100) {
        clipRateTemp += clips - prevClips;
        prevClips = clips;
    } else {
        // The closing step's clips are left for the next window.
        clipRate = clipRateTemp;
        rateStepsSinceStart_ = -1;
        clipRateTracker = 0;
        clipRateTemp = 0;
    }

    if (investmentEngineFlag == 1) {
        stockReportCounter += 1;
        if (stockReportCounter >= 10000) {
            displayMessage("Lifetime investment revenue report: $" +
                           format::formatWithCommas(ledger + portTotal, 0));
            stockReportCounter = 0;
        }
    }

    if (humanFlag == 1 && wireBuyerFlag == 1 && wireBuyerStatus == 1 && wire <= 1) buyWire();
    if (probeCount >= 1) exploreUniverse();
    if (humanFlag == 0) {
        updatePower();
        updateSwarm();
        acquireMatter();
        processMatter();
    }

    const ArtifactManager& a = artifacts();
    const double factoryBoostNow = factoryBoost > 1 ? factoryBoost * factoryLevel : 1;
    // Making no clips changes nothing but the displays, and the MegaClippers' call below always
    // writes those: the factories and AutoClippers are asked only when they make something.
    const double factoryClips =
        factoryBoostNow * double(a.factoryMult) * powMod * std::floor(factoryLevel * factoryRate);
    if (dismantle < 4 && factoryClips != 0) clipClick(factoryClips);

    if (spaceFlag == 1) spaceStep();

    if (dismantle < 4) {
        const double autoClips = clipperBoost * double(a.clipperMult) * (clipmakerLevel / 100);
        if (autoClips != 0) clipClick(autoClips);
        clipClick(megaClipperBoost * double(a.megaClipperMult) * (megaClipperLevel * 5));
    }
    if (humanFlag == 1) calculateDemand();
    if (creativityOn && operations >= memory * 1000) calculateCreativity();
    dismantlingStep();
    if (statistics && ticks >= statistics->nextTick()) statistics->sample(*this);
    quietStep_ = false;
}

void GameController::SlowLoop() {
    adjustWirePrice();
    if (humanFlag == 1) {
        const float r = engine().random().value();
        if (demand / 100 > double(r)) sellClips(std::floor(0.7 * std::pow(demand, 1.15)));
        secTimer += 1;
        if (secTimer >= 10) {
            calculateRev();
            secTimer = 0;
        }
    }
    saveTimer += 1;
    if (saveTimer >= 25) {
        updateButtons();
        // Once saving has stopped (the exile is accepted), the timer is not reset either.
        if (!(saveManager && saveManager->SavingStopped())) {
            if (saveManager) saveManager->QueueSave(0);
            saveTimer = 0;
        }
    }
    if (unusedClipsDisplayElement) {
        if (unusedClips < 0)
            unusedClipsDisplayElement->text.set("0 clips");
        else
            unusedClipsDisplayElement->text.setNumber(format::appendCruncher, unusedClips, 2, {}, " clips");
    }
}
