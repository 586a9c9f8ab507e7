// A whole drifter battle under a fixed seed, compared with a checked-in summary: any change to
// the set-up's draws, the ships' start, the flocking, the combat rule or the end shows here.
// Set ORVANDEL_UPDATE_GOLDEN=1 to write the summary anew after a deliberate change.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SpaceFixture.h"
#include "common/GoldenText.h"
#include "format/NumberFormat.h"

namespace {

using GoldenBattle = SpaceFixture;

constexpr uint64_t kGoldenSeed = 20240917;

TEST_F(GoldenBattle, NamedBattleUnderAFixedSeed) {
    g->initialized = false;  // only the battle draws from the random source
    buy(projects().project121);
    buy(projects().project134);
    g->probeCombat = 9;
    g->probeCount = 2.6e8;
    g->drifterCount = 3.1e8;
    engine->random().reseed(kGoldenSeed);
    combat->createBattle();

    std::ostringstream out;
    using format::plain;
    out << "seed " << kGoldenSeed << ", " << combat->battleName << ", " << combat->scaleText->text.str()
        << "\n";
    out << "ships " << plain(combat->battleLEFTSHIPS) << " against " << plain(combat->battleRIGHTSHIPS)
        << "\n";
    int steps = 0;
    while (battle().battleTakingPlace && steps < 10000) {
        combat->battleStep();
        ++steps;
        if (steps % 250 == 0 || !battle().battleTakingPlace)
            out << "step " << steps << ": " << plain(combat->numLeftShips) << " against "
                << plain(combat->numRightShips) << "\n";
    }
    out << "survivors " << plain(combat->numLeftShips) << " against " << plain(combat->numRightShips)
        << " after " << steps << " steps\n";
    out << "honor " << plain(g->honor) << ", " << combat->victoryText->text.str() << " "
        << combat->honorReportText->text.str() << "\n";
    out << "probes " << plain(g->probeCount) << ", drifters " << plain(g->drifterCount) << "\n";

    const auto expected = goldenText("golden_battle.txt", out.str());
    if (!expected) GTEST_SKIP() << "wrote golden_battle.txt";
    EXPECT_EQ(out.str(), *expected);
}

}  // namespace
