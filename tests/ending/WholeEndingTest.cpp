// The end of a game played through as a player plays it: from the drifters' first message to the
// closing line with nothing but taps on what is shown and frames of the window's pace, and from
// the exile to the first frame of the next universe.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ending/EndingFixture.h"
#include "persist/RestorePoints.h"
#include "persist/SaveManager.h"
#include "prestige/ArtifactManager.h"

namespace {

using Numbers = std::vector<std::string>;

class WholeEnding : public EndingFixture {
  protected:
    void atTheEnd() {
        reachTheEnd();
        // A late game's processors earn a dismantling's 100,000 operations in a second or two.
        g->processors = 5000;
    }

    // One frame of a tenth of a second, then at most one tap on what it shows: the first box of
    // `path` that can be paid for, else a clip made by hand while wire is left.
    void playFrame(const Numbers& path) {
        engine->frame(0.1f);
        tapped = tapOne(path);
    }
    // Frames until `done` holds; false when it never did within so many (a game hour by default).
    template <class Done>
    bool playUntil(const Numbers& path, Done done, int frames = 36000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            playFrame(path);
        }
        return done();
    }

    Numbers bought;      // the projects tapped, in order
    std::string tapped;  // this frame's tap: a project's number, "clip", or nothing
    double handClips = 0;

    std::string tapOne(const Numbers& path) {
        for (const Project* p : g->activeProjects) {
            const std::string number = p->id.substr(13);
            if (std::find(path.begin(), path.end(), number) == path.end()) continue;
            if (!p->element || !p->element->shown() || !p->element->button.usable) continue;
            p->element->button.tap();
            bought.push_back(number);
            return number;
        }
        platform::ui::Object* make = g->btnMakePaperclipElement;
        if (make && make->shown() && make->button.usable) {
            make->button.tap();
            handClips += 1;
            return "clip";
        }
        return "";
    }
};

const Numbers kRejection{"140", "141", "142", "143", "144", "145", "146", "148", "210",
                         "211", "212", "213", "214", "215", "216", "220", "223"};
const Numbers kExile{"140", "141", "142", "143", "144", "145", "146", "147"};

TEST_F(WholeEnding, RejectionTakesEverythingApartDownToTheLastClipAndTheClosingLine) {
    atTheEnd();
    const double clipsAtTheEnd = g->clips;

    ASSERT_TRUE(playUntil(kRejection, [this] { return g->dismantle == 3 && tapped.empty(); }))
        << "the factories are taken apart";
    // Saved between two dismantling projects and opened again. The game itself saves no more once
    // the offer is made; a save made anyway must still load as the game stood.
    const double timer3 = g->endTimer3, ops = g->standardOps;
    const Numbers column0 = column(0);
    ASSERT_EQ(column0, Numbers{masterOf(g->transWireElement)->name()});
    ASSERT_TRUE(saves->SaveGame(0));
    restart();
    EXPECT_EQ(g->dismantle, 3);
    EXPECT_EQ(g->alreadyDismantled, 0) << "the stage makes its changes once more";
    EXPECT_EQ(g->endTimer3, timer3);
    EXPECT_EQ(g->standardOps, ops);
    playFrame(kRejection);
    EXPECT_EQ(g->alreadyDismantled, 3);
    EXPECT_EQ(column(0), column0);

    ASSERT_TRUE(playUntil(kRejection, [this] { return g->milestoneFlag == 22; })) << "the closing line";
    EXPECT_EQ(bought, (Numbers{"140", "141", "142", "143", "144", "145", "146", "148", "210", "211", "212",
                               "213", "214", "215", "216"}));
    EXPECT_FALSE(offered("147"));
    EXPECT_EQ(g->wire, 0);
    const double chips = double(std::count_if(g->qChipElements.begin(), g->qChipElements.end(),
                                              [](auto* chip) { return chip != nullptr; }));
    EXPECT_EQ(handClips, 50 + chips + 20 + 20) << "every inch recovered, made into a clip by hand";
    EXPECT_EQ(g->finalClips, handClips);
    EXPECT_EQ(g->clips, clipsAtTheEnd + 100 + 100 + 15 + handClips);

    const Numbers dismantling{"Dismantling probe facilities",
                              "Dismantling the swarm",
                              "Dismantling factories",
                              "Dismantling strategy engine",
                              "Dismantling photonic chips",
                              "Dismantling processors",
                              "Dismantling memory"};
    Numbers logged;
    for (const std::string& m : messages)
        if (m.rfind("Dismantling", 0) == 0) logged.push_back(m);
    EXPECT_EQ(logged, dismantling);
    const auto title = std::find(messages.begin(), messages.end(), "Orvandel");
    ASSERT_NE(title, messages.end());
    EXPECT_EQ(messages.end() - title, 7) << "the title, five credit lines and the closing line, once each";
    EXPECT_EQ(nlohmann::json::parse(inFile("GAMECONTROLLER_0"))["milestoneFlag"], 16) << "saved at the title";

    EXPECT_EQ(column(0), column0) << "only the wire is left";
    for (int x = 1; x < 3; ++x) EXPECT_EQ(column(x), Numbers{}) << x;
    const std::string log = g->messageLogFullText;
    ASSERT_FALSE(playUntil(
        kRejection, [this] { return !tapped.empty(); }, 3000))
        << "nothing is left to tap";
    EXPECT_EQ(g->messageLogFullText, log) << "the game rests";
}

TEST_F(WholeEnding, ExileBeginsTheNextGameNextDoorWithATenthMoreDemand) {
    restart();  // as the program starts: the store is there before the game
    engine->frame(0.1f);
    const double firstDemand = g->demand;  // a fresh game's on the first square, after its first frame
    atTheEnd();
    ASSERT_TRUE(saves->SaveGame(0));

    ASSERT_TRUE(playUntil(kExile, [this] {
        const platform::ui::Object* box = offered("200") ? project("200")->element : nullptr;
        return box && box->shown() && box->button.usable;
    }));
    EXPECT_EQ(shown(), (Numbers{"200", "201"})) << "the worlds of the first square";
    // The move keeps a restore point first, in commits of its own; the move itself is one more.
    unsigned long transactions = prefs->transactionCount();
    ASSERT_TRUE(saves->MakeRestorePoint(SaveManager::RestoreReason::Reset));
    const unsigned long perRestorePoint = prefs->transactionCount() - transactions;
    transactions = prefs->transactionCount();
    ASSERT_EQ(tapOne({"200"}), "200");
    EXPECT_EQ(prefs->transactionCount(), transactions + perRestorePoint + 1)
        << "the level, the deleted game and the square left in one commit";
    const std::vector<saved::RestorePointInfo> points = saves->ListRestorePoints();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().reason, SaveManager::ReasonText(SaveManager::RestoreReason::NewUniverse));
    EXPECT_EQ(points.front().summary.prestigeU, 0) << "kept with the square it was played on";
    EXPECT_EQ(points.front().summary.phase, "Space");
    EXPECT_EQ(inFile("prestigeU"), "1");
    EXPECT_EQ(inFile("HAS_SAVED_GAME_0"), "<absent>");
    EXPECT_EQ(inFile("space_0_0"), "1");
    for (const PrestigeArtifactTemplate& a : ArtifactManager::Instance().artifacts) {
        const std::string kept = ArtifactManager::PlacedAt(a, 0, 0) ? "1" : "<absent>";
        EXPECT_EQ(inFile("artifact_" + std::to_string(a.artifactID)), kept) << a.artifactID;
    }
    EXPECT_EQ(bought, (Numbers{"140", "141", "142", "143", "144", "145", "146", "147", "200"}));

    engine->frame(0.01f);  // ends the old game, and nothing of it runs
    engine->frame(0.1f);   // the next game's first frame
    g = GameController::game();
    EXPECT_EQ(g->prestigeU, 1);
    EXPECT_EQ(g->prestigeS, 0);
    EXPECT_EQ(g->milestoneFlag, 0);
    EXPECT_EQ(g->clips, 0);
    EXPECT_EQ(g->textMessage1, "World Level: 2");
    ASSERT_NE(g->temporaryCollectedArtifact, nullptr);
    EXPECT_TRUE(ArtifactManager::PlacedAt(*g->temporaryCollectedArtifact, 1, 0));
    EXPECT_DOUBLE_EQ(g->demand, firstDemand + firstDemand / 10);
}

}  // namespace
