// Leaving a square: which artifacts become the player's, and the keys that say so.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "prestige/LeaveSquare.h"

namespace {

// One case: the position the player leaves from, the ids that must be added in the order of
// kPlacements, and the key that must mark the square.
struct Left {
    double x, y;
    std::vector<int> collected;
    const char* explored;
};

class LeaveSquare : public ::testing::TestWithParam<Left> {
  protected:
    void SetUp() override {
        // mkdtemp() overwrites the six X characters in place, so it needs a writable string, and
        // dir is taken from it only afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvandel-square-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        prefs = std::make_unique<platform::PrefStore>(dir);
    }
    void TearDown() override {
        // The store goes first, so that it no longer uses the directory when that is removed.
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<platform::PrefStore> prefs;
};

// One artifact on (2, 5), one next to the start on either side, one on (1, 0).
const ArtifactPlacement kPlacements[] = {{3, 2, 5}, {5, -1, -1}, {8, 1, 0}};

TEST_P(LeaveSquare, CollectsWhatLiesThereAndMarksItExplored) {
    const Left& left = GetParam();
    // Artifact 8 is owned beforehand, but only in this list, not in the store. Leaving (1, 0) must
    // therefore turn {8} into {8, 5, 8} and write its key.
    std::vector<int> owned{8};
    CollectAndExploreSquare(*prefs, kPlacements, owned, left.x, left.y);
    std::vector<int> expected{8};
    expected.insert(expected.end(), left.collected.begin(), left.collected.end());
    EXPECT_EQ(owned, expected);
    for (const ArtifactPlacement& a : kPlacements) {
        const bool collected =
            std::find(left.collected.begin(), left.collected.end(), a.artifactID) != left.collected.end();
        EXPECT_EQ(prefs->hasKey("artifact_" + std::to_string(a.artifactID)), collected) << a.artifactID;
    }
    EXPECT_EQ(prefs->getInt(left.explored, 0), 1);
    // One key per collected artifact, plus the one for the square.
    EXPECT_EQ(prefs->keys().size(), left.collected.size() + 1) << "nothing else is written";
    EXPECT_EQ(prefs->transactionCount(), 0u) << "the caller writes the store";
}

// The position (2.9, 5.2) must land on square (2, 5): fractions are cut off, as rounding would
// give x = 3.
INSTANTIATE_TEST_SUITE_P(Squares, LeaveSquare,
                         ::testing::Values(Left{1, 0, {5, 8}, "space_1_0"},  // owned already: again
                                           Left{0, 1, {5}, "space_0_1"}, Left{1, 1, {}, "space_1_1"},
                                           Left{2.9, 5.2, {3}, "space_2_5"}, Left{0, 0, {}, "space_0_0"}));

}  // namespace
