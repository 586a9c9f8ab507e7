// A whole tournament of the eight strategies under a fixed seed, compared with a checked-in
// summary: any change to the draws, the move rules, the pairings or the scoring shows here.
// Set ORVANDEL_UPDATE_GOLDEN=1 to write the summary anew after a deliberate change.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/GoldenText.h"
#include "format/NumberFormat.h"
#include "strategy/StrategyFixture.h"

namespace {

using GoldenTournament = StrategyFixture;

constexpr uint64_t kGoldenSeed = 20240611;
constexpr int kGoldenPick = 6;  // TIT FOR TAT

TEST_F(GoldenTournament, EightStrategiesUnderAFixedSeed) {
    unlock(8);
    // The frame scheduler is held so that only the tournament draws from the random source.
    g->initialized = false;
    engine->random().reseed(kGoldenSeed);
    g->PickStrategyDropdown(kGoldenPick + 1);
    g->newTourney();
    g->runTourney();
    frames(640, 0.1f);
    ASSERT_EQ(g->tourneyInProg, 0);
    ASSERT_EQ(g->resultsFlag, 1);

    std::ostringstream out;
    out << "seed " << kGoldenSeed << ", pool of " << strats().strats.size() << ", pick "
        << strats().allStrats[kGoldenPick]->name << "\n";
    out << "grid AA " << g->aa << " AB " << g->ab << " BA " << g->ba << " BB " << g->bb << "\n";
    out << "labels " << g->hLabelaElement->text.str() << " / " << g->hLabelbElement->text.str() << "\n";
    for (size_t i = 0; i < g->results.size(); ++i) out << rowText(i) << "\n";
    out << "high " << g->high << ", place " << g->placeScore << ", show " << g->showScore << ", winner "
        << g->winnerPtr << "\n";
    out << "yomi " << format::plain(g->yomi) << "\n";
    for (const auto& line : logLines)
        if (line.second.find(" scored ") != std::string::npos) out << line.second << "\n";

    const auto expected = goldenText("golden_tournament.txt", out.str());
    if (!expected) GTEST_SKIP() << "wrote golden_tournament.txt";
    EXPECT_EQ(out.str(), *expected);
}

}  // namespace
