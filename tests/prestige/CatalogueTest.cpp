/*
 * Checks the artifact catalogue as plain data: ids, names, texts, map squares, rarity and bonus
 * wording are held against each other and against id lists written out here. The later tests turn
 * to the functions that work from an entry: the sprite name that carries an id and its way back,
 * and the picture made from id, type and rarity. No game is started and the tests share no
 * variables, so they can run in any order. An artifact that is added, moved or reworded usually
 * needs the expected size or the id sets here changed with it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "prestige/ArtifactCatalogue.h"
#include "prestige/ArtifactPicture.h"

namespace {

TEST(Catalogue, IdsRunFromZeroToFiftyEachWithAllItsTexts) {
    const auto& list = artifactCatalogue();
    // Ids 0 to 50 make 51 entries. A wrong size ends this test at once.
    ASSERT_EQ(list.size(), 51u);
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
        const PrestigeArtifactTemplate& a = list[i];
        SCOPED_TRACE(a.artifactName);
        // Position and id must agree because other code here indexes the list directly:
        // artifactCatalogue()[18] is artifact 18 only while this holds.
        EXPECT_EQ(a.artifactID, int(i)) << "catalogue order is id order";
        EXPECT_FALSE(a.artifactName.empty());
        // insert() reports false in second when the name was already in the set, so the second
        // bearer of a name is the one that fails.
        EXPECT_TRUE(names.insert(a.artifactName).second) << "names are unique";
        EXPECT_GT(a.artifactDesc.size(), 20u);
        // The round trip of the sprite name: the id read back from the entry's sprite must be the
        // entry's own.
        EXPECT_EQ(artifactIdOfSprite(a.sprite), a.artifactID);
        EXPECT_EQ(a.driftProjects[0].title, "Message from the Emperor of Drift");
        // The set is new for each artifact. Titles may recur from one artifact to another, as the
        // first one does, but not within one artifact.
        std::set<std::string> titles;
        for (const DriftText& t : a.driftProjects) {
            EXPECT_FALSE(t.title.empty());
            EXPECT_FALSE(t.body.empty());
            EXPECT_EQ(t.body.find('\n'), std::string::npos) << "one line each";
            EXPECT_NE(t.title.back(), ' ') << "the catalogue adds the trailing space";
            EXPECT_TRUE(titles.insert(t.title).second);
        }
    }
}

TEST(Catalogue, EverySquareHoldsOneArtifactAtMostAndTheStartNone) {
    std::set<std::pair<int, int>> taken;
    int besideTheStart = 0;
    for (const PrestigeArtifactTemplate& a : artifactCatalogue()) {
        const auto [x, y] = a.squarePlacement;
        // Only the pair (-1, -1) marks an artifact without a square of its own. A placement with a
        // single -1, such as (-1, 4), goes on to the range check and fails there.
        if (x == -1 && y == -1) {
            ++besideTheStart;
            continue;
        }
        EXPECT_TRUE(x >= 0 && x <= 9 && y >= 0 && y <= 9) << a.artifactName;
        EXPECT_TRUE(taken.insert({x, y}).second) << a.artifactName << " shares its square";
    }
    EXPECT_FALSE(taken.count({0, 0})) << "the first game's square holds nothing";
    // The artifacts that belong to both squares beside the start are shown on both, so those two
    // hold nothing of their own.
    EXPECT_GT(besideTheStart, 1);
    EXPECT_FALSE(taken.count({1, 0}));
    EXPECT_FALSE(taken.count({0, 1}));
}

TEST(Catalogue, DescriptionsNameTheBonusTheirEffectGives) {
    // The common bonus is written out; the rare and probe bonuses stand as "&2" and "&3".
    const std::set<int> common = {0, 3, 5, 8, 10, 12, 14, 21, 25, 27, 29, 31};
    // The three sets are kept by hand. An id belongs to one of them at most, and ids in none, such
    // as 2, must have neither placeholder in their text.
    const std::set<int> rare = {1, 4, 9, 11, 13, 15, 22, 26, 28, 30, 32, 39};
    const std::set<int> probe = {35, 36, 37};
    for (const PrestigeArtifactTemplate& a : artifactCatalogue()) {
        SCOPED_TRACE(a.artifactName);
        const std::string& d = a.artifactDesc;
        // Comparing two truth values checks both directions: artifact 1 must contain "&2", and
        // artifact 0 must not.
        EXPECT_EQ(d.find("&2") != std::string::npos, rare.count(a.artifactID) == 1);
        EXPECT_EQ(d.find("&3") != std::string::npos, probe.count(a.artifactID) == 1);
        // This check runs one way only: a description outside the common set may mention 20%
        // without failing.
        if (common.count(a.artifactID)) {
            EXPECT_NE(d.find("20%"), std::string::npos);
        }
        // 17 and 46 are of common rarity too, but stay out of the set above because no "20%" is
        // asked of their texts.
        EXPECT_EQ(a.rarity == ArtifactRarity::Common,
                  common.count(a.artifactID) || a.artifactID == 17 || a.artifactID == 46);
    }
}

TEST(Catalogue, TheMessagesThatNameAnArtifactMatchItsName) {
    // Three messages of the game are written with the artifact's name in them.
    EXPECT_EQ(artifactCatalogue()[18].artifactName, "Hex-Dimensional MegaClipper Loyalty Chip");
    // The comparison is character for character, so the spelling here has to be the one in the
    // catalogue.
    EXPECT_EQ(artifactCatalogue()[48].artifactName, "Unstable Wire Reimbursment Portal");
    EXPECT_EQ(artifactCatalogue()[50].artifactName, "Superluminous Supernova");
}

TEST(Catalogue, TheFarewellHasSevenShortMessages) {
    const DriftSequence& f = farewellSequence();
    EXPECT_EQ(f[0].title, "Message from the Emperor of Drift");
    std::set<std::string> titles;
    for (const DriftText& t : f) {
        EXPECT_TRUE(titles.insert(t.title).second);
        // Both limits are exclusive and count bytes: a title has at most 39, a body at most 89.
        EXPECT_LT(t.title.size(), 40u);
        EXPECT_FALSE(t.body.empty());
        EXPECT_LT(t.body.size(), 90u);
    }
}

TEST(Catalogue, SpriteNamesOnlyNameArtifacts) {
    EXPECT_EQ(artifactSpriteName(7), "artifact:7");
    // Only the prefix followed by nothing but digits names an artifact. The sign in "artifact:-3"
    // and the space after "artifact:4 " are enough to give -1.
    for (const char* s : {"", "artifact:", "artifact:x", "artifact:-3", "artifact:4 ", "button"})
        EXPECT_EQ(artifactIdOfSprite(s), -1) << s;
}

// The share of cells two pictures have in common, filled or empty alike.
double sameCells(const ArtifactPicture& a, const ArtifactPicture& b) {
    // Each comparison adds 0 or 1. Cells empty in both pictures count as equal, so even quite
    // different sparse pictures can score high; only 1.0 says that they match.
    int same = 0;
    for (int y = 0; y < ArtifactPicture::kSize; ++y)
        for (int x = 0; x < ArtifactPicture::kSize; ++x) same += a.filled(x, y) == b.filled(x, y);
    // Without the conversion to double, integer division would give 0 for anything short of a full
    // match. When all cells agree, the result is exactly 1.0, so tests may compare it with
    // EXPECT_EQ.
    return same / double(ArtifactPicture::kSize * ArtifactPicture::kSize);
}

TEST(Catalogue, PicturesDifferByIdAndShowTypeAndRarity) {
    const auto& list = artifactCatalogue();
    std::set<std::vector<bool>> shapes;
    for (const PrestigeArtifactTemplate& a : list) {
        const ArtifactPicture p = makeArtifactPicture(a.artifactID, a.type, a.rarity);
        std::vector<bool> shape;
        for (int y = 0; y < ArtifactPicture::kSize; ++y)
            for (int x = 0; x < ArtifactPicture::kSize; ++x) {
                // Cells are stored row by row in a fixed order, so two vectors are equal exactly
                // when the shapes are.
                shape.push_back(p.filled(x, y));
                // A compressed artifact is mirrored both ways, an alien one left to right only.
                EXPECT_EQ(p.filled(x, y), p.filled(ArtifactPicture::kSize - 1 - x, y));
                if (a.type == ArtifactType::Compression) {
                    EXPECT_EQ(p.filled(x, y), p.filled(x, ArtifactPicture::kSize - 1 - y));
                }
            }
        // The shape holds no colours: two artifacts that differ in colour alone would count as
        // alike and fail here.
        EXPECT_TRUE(shapes.insert(shape).second) << a.artifactName << " looks like another";
    }
    // The same picture every time; the rarity changes the colours, not the shape.
    const ArtifactPicture rare = makeArtifactPicture(9, ArtifactType::Compression, ArtifactRarity::Rare);
    const ArtifactPicture again = makeArtifactPicture(9, ArtifactType::Compression, ArtifactRarity::Rare);
    const ArtifactPicture common = makeArtifactPicture(9, ArtifactType::Compression, ArtifactRarity::Common);
    EXPECT_EQ(sameCells(rare, again), 1.0);
    EXPECT_EQ(sameCells(rare, common), 1.0);
    // Equal shapes say nothing about colour, so the value of one cell is compared as well.
    EXPECT_NE(rare.at(6, 6), common.at(6, 6));
    // Alien ones are round: their corners stay empty.
    const ArtifactPicture alien = makeArtifactPicture(9, ArtifactType::Alien, ArtifactRarity::Rare);
    EXPECT_FALSE(alien.filled(0, 0));
    EXPECT_FALSE(alien.filled(11, 11));
    // Id and rarity are the same as in the first picture, so the difference comes from the type
    // alone.
    EXPECT_LT(sameCells(alien, rare), 1.0);
}

}  // namespace
