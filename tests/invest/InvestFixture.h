#pragma once
// A fresh game with the investment panel's texts attached: the five-row holdings table and the
// money, risk and upgrade texts.
#include <array>
#include <deque>
#include <string>

#include "common/Artifacts.h"
#include "common/GameFixture.h"
#include "format/NumberFormat.h"
#include "platform/Record.h"

class InvestFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (auto* column : {&g->stockSymbolElements, &g->stockAmountElements, &g->stockPriceElements,
                             &g->stockTotalElements, &g->stockProfitElements}) {
            column->clear();
            for (int row = 0; row < 5; ++row) column->push_back(&objects.emplace_back("cell"));
        }
        for (auto** slot : {&g->investmentBankrollElement, &g->secValueElement, &g->portValueElement,
                            &g->currentRisk, &g->investmentLevelElement, &g->investUpgradeCostElement,
                            &g->yomiDisplayElement, &g->fundsElement, &g->investRiskElement})
            *slot = &objects.emplace_back("text");
    }

    void TearDown() override {
        ArtifactManager::Instance() = ArtifactManager{};
        GameFixture::TearDown();
    }

    // The texts of one row: symbol, amount, price, total, profit.
    std::array<std::string, 5> row(size_t i) const {
        return {g->stockSymbolElements[i]->text.str(), g->stockAmountElements[i]->text.str(),
                g->stockPriceElements[i]->text.str(), g->stockTotalElements[i]->text.str(),
                g->stockProfitElements[i]->text.str()};
    }

    // True when the game's random source gives the same next number as `before` would.
    bool noDrawSince(platform::Random before) { return before.nextU32() == engine->random().nextU32(); }

    Stock holding(const std::string& symbol, double price, double amount) {
        return Stock{"0", symbol, price, amount, price * amount, 0, 0};
    }

    std::deque<platform::ui::Object> objects;
};
