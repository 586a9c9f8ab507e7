// The player's side of the investment engine: money in and out, the risk level, upgrades with yomi.
#include <cmath>
#include <functional>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "prestige/ArtifactManager.h"

namespace {

constexpr int kDoubleDepositArtifact = 23;
constexpr int kDoubleWithdrawalArtifact = 24;

void setText(platform::ui::Object* e, std::string_view text) {
    if (e) e->text.set(text);
}

// The risk levels' names, in the order of the risk list's entries.
constexpr std::string_view kRiskNames[] = {"Low Risk", "Med Risk", "High Risk"};

}  // namespace

// All the player's money goes in at once. Only whole dollars enter the ledger and the bankroll: the
// cents are lost. An artifact bonus is not entered in the ledger, so it shows as revenue.
void GameController::investDeposit() {
    ledger -= std::floor(funds);
    double bonus = 0;
    if (artifacts().IsArtifactActive(kDoubleDepositArtifact) && !doubleDepositHappened) {
        bonus = funds;
        displayMessage("Deposit doubled by " + artifacts().GetArtifactName(kDoubleDepositArtifact));
        doubleDepositHappened = true;
    }
    bankroll = std::floor(bonus + (bankroll + funds));
    funds = 0;
    UpdateStockMoneys();
}

// Only the cash comes out; the holdings stay and later sales turn them into cash.
void GameController::investWithdraw() {
    ledger += bankroll;
    double bonus = 0;
    if (artifacts().IsArtifactActive(kDoubleWithdrawalArtifact) && !doubleWithdrawalHappened) {
        bonus = bankroll;
        displayMessage("Withdrawal doubled by " + artifacts().GetArtifactName(kDoubleWithdrawalArtifact));
        doubleWithdrawalHappened = true;
    }
    funds = bonus + (funds + bankroll);
    bankroll = 0;
    UpdateStockMoneys();
}

// The drop-down's entries are Low, Med, High in this order.
void GameController::SetRisk(int i) {
    if (i == 0)
        SetRiskLow();
    else if (i == 1)
        SetRiskMed();
    else if (i == 2)
        SetRiskHigh();
}

void GameController::SetRiskLow() {
    riskiness = 7;
    setText(currentRisk, kRiskNames[0]);
}

void GameController::SetRiskMed() {
    riskiness = 5;
    setText(currentRisk, kRiskNames[1]);
}

void GameController::SetRiskHigh() {
    riskiness = 1;
    setText(currentRisk, kRiskNames[2]);
}

void GameController::ShowRiskSetting() {
    if (!investRiskElement) return;
    const int entry = riskiness == 1 ? 2 : riskiness == 5 ? 1 : riskiness == 7 ? 0 : -1;
    if (entry < 0) return;
    investRiskElement->dropdown.setValue(entry, false);
    // The label beside the list names the same level, also after a load.
    setText(currentRisk, kRiskNames[entry]);
}

// The button is usable only while yomi pays the cost; the upgrade itself does not check.
void GameController::investUpgrade() {
    yomi -= investUpgradeCost;
    investLevel += 1;
    if (investmentLevelElement) investmentLevelElement->text.setNumber(format::appendPlain, investLevel, 0);
    stockGainThreshold += 0.01;
    investUpgradeCost = std::floor(std::pow(investLevel + 1, 2.718281828459045) * 100);
    if (investUpgradeCostElement)
        investUpgradeCostElement->text.setNumber(format::appendWithCommas, investUpgradeCost, 0, {}, " Yomi");
    // The row's label already says "Yomi: ", as after a tournament.
    if (yomiDisplayElement) yomiDisplayElement->text.setNumber(format::appendWithCommas, yomi, 0);
    displayMessage("Investment engine upgraded, expected profit/loss ratio now " +
                   format::plain(stockGainThreshold));
}

void GameController::UpdateFunds() {
    if (fundsElement) fundsElement->text.setNumber(format::appendWithCommas, funds, 2, "$");
}

namespace {
void bindTap(platform::ui::Object* button, std::function<void()> action) {
    if (button) button->button.addTap(std::move(action));
}
}  // namespace

// Once, when the screen objects are made: the risk list, the money buttons, the upgrade.
void GameController::BindInvestmentControls() {
    if (investRiskElement) investRiskElement->dropdown.addListener([this](int i) { SetRisk(i); });
    if (investmentEngineElement) {
        bindTap(investmentEngineElement->find("btnInvestDeposit"), [this] { investDeposit(); });
        bindTap(investmentEngineElement->find("btnInvestWithdraw"), [this] { investWithdraw(); });
    }
    bindTap(btnImproveInvestmentsElement, [this] { investUpgrade(); });
}
