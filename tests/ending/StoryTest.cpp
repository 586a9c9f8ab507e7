// The drifters' message, the choice between exile and rejection, and the new worlds of exile.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/NodeBuild.h"
#include "ending/EndingFixture.h"
#include "prestige/ArtifactManager.h"

namespace {

using Numbers = std::vector<std::string>;

class Story : public EndingFixture {};

// Each link of the chain is tapped, and one fast step later the next number is the whole of what
// is shown. The loop leaves the last link's successor alone, because 146 brings two answers
// instead of one, and those are compared after it.
TEST_F(Story, MessageArrivesOneProjectAtATimeForOneOperationEach) {
    reachTheEnd();
    fast(1);
    ASSERT_EQ(shown(), Numbers{"140"});
    // Taken after the first offer is up and compared after the last tap, so a line logged by one
    // of the seven projects would show as a difference.
    const std::string log = g->messageLogFullText;
    const Numbers chain{"140", "141", "142", "143", "144", "145", "146"};
    for (size_t i = 0; i < chain.size(); ++i) {
        const double ops = g->standardOps;
        take(chain[i]);
        EXPECT_EQ(g->standardOps, ops - 1) << chain[i];
        EXPECT_EQ(g->vertUpdate, 2) << chain[i];
        fast(1);
        if (i + 1 < chain.size()) {
            EXPECT_EQ(shown(), Numbers{chain[i + 1]});
        }
    }
    EXPECT_EQ(g->messageLogFullText, log) << "the message is read, not logged";
    // Both answers come at once, "Accept" first; from now on the game is never saved.
    EXPECT_EQ(shown(), (Numbers{"147", "148"}));
    EXPECT_TRUE(saves->SavingStopped());
}

// The levels `u` and `s` are put into the game as `prestigeU` and `prestigeS`. When `exile` is
// false, `after` stays empty, because the test returns before it would be compared.
struct Square {
    int u, s;
    bool exile;     // "Accept" is offered
    Numbers after;  // the new worlds then offered, top to bottom
};

class Choice : public Story, public ::testing::WithParamInterface<Square> {};

TEST_P(Choice, LevelsDecideWhichWorldsExileOffers) {
    const Square& sq = GetParam();
    reachTheEnd();
    // The levels go straight into the running game, before the message is read, so they are in
    // place when its last project brings the answers.
    g->prestigeU = sq.u;
    g->prestigeS = sq.s;
    readTheMessage();
    if (!sq.exile) {
        EXPECT_EQ(shown(), Numbers{"148"}) << "at the last square only rejection is left";
        return;
    }
    take("147");
    // Checked before the next fast step: the tap alone clears the offers, and the new worlds come
    // up one step later.
    EXPECT_EQ(shown(), Numbers{}) << "accepting withdraws the rejection";
    fast(1);
    EXPECT_EQ(shown(), sq.after);
}

// The rows sit on the edges of the levels. 200 is missing at u = 9 and 201 at s = 9, while 221
// needs s above 0 and 222 needs u above 0. So {9, 4} offers 201, 221 and 222, and {4, 6} offers
// all four.
INSTANTIATE_TEST_SUITE_P(
    Squares, Choice,
    ::testing::Values(Square{0, 0, true, {"200", "201"}}, Square{3, 0, true, {"200", "201", "222"}},
                      Square{9, 4, true, {"201", "221", "222"}}, Square{0, 9, true, {"200", "221"}},
                      Square{4, 6, true, {"200", "201", "221", "222"}}, Square{9, 9, false, {}}));

TEST_F(Story, RejectionWithdrawsExileAndStartsTheFirstTimer) {
    reachTheEnd();
    readTheMessage();
    take("148");
    EXPECT_EQ(shown(), Numbers{});
    fast(10);
    // Ten fast steps give exactly ten, so the timer starts from zero at the tap and gains one with
    // each step.
    EXPECT_EQ(g->endTimer1, 10);
    EXPECT_FALSE(offered("147"));
}

// One row for each of the four moves. 200 and 222 change `u` by one up or down, 201 and 221 do the
// same to `s`, and the other level stays as it was.
struct Move {
    const char* number;
    int u, s;    // the square left
    int nu, ns;  // the square of the next game
    const char* message;
};

class NewWorld : public Story, public ::testing::WithParamInterface<Move> {};

// The level is stored before the game screen is loaded anew, and reaches the store's file at
// once, with the deleted save and the explored square: a crash right after the tap loses none of it.
TEST_P(NewWorld, MovesOneSquareAndBeginsTheNextGameThere) {
    const Move& m = GetParam();
    prefs->setInt("prestigeU", m.u);
    prefs->setInt("prestigeS", m.s);
    prefs->save();
    restart();
    ASSERT_EQ(g->prestigeU, m.u);
    ASSERT_EQ(g->prestigeS, m.s);
    reachTheEnd();
    g->creativity = 300000;
    ASSERT_TRUE(saves->SaveGame(0));
    readTheMessage();
    take("147");
    enoughOps();
    fast(1);
    const unsigned long transactions = prefs->transactionCount();
    take(m.number);
    // A restore point of what lasts (the game has no play of its own here), then the whole move.
    EXPECT_EQ(prefs->transactionCount(), transactions + 2) << "the whole move in one transaction";

    EXPECT_EQ(g->textMessage1, m.message);
    EXPECT_TRUE(engine->sceneLoadPending());
    EXPECT_EQ(inFile("prestigeU"), std::to_string(m.nu));
    EXPECT_EQ(inFile("prestigeS"), std::to_string(m.ns));
    EXPECT_EQ(inFile("HAS_SAVED_GAME_0"), "<absent>");
    EXPECT_EQ(inFile("GAMECONTROLLER_0"), "<absent>");
    EXPECT_EQ(inFile("space_" + std::to_string(m.u) + "_" + std::to_string(m.s)), "1");
    for (const PrestigeArtifactTemplate& a : ArtifactManager::Instance().artifacts)
        if (ArtifactManager::PlacedAt(a, m.u, m.s)) {
            EXPECT_EQ(inFile("artifact_" + std::to_string(a.artifactID)), "1") << "collected for good";
        }

    restart();
    EXPECT_EQ(g->prestigeU, m.nu);
    EXPECT_EQ(g->prestigeS, m.ns);
    EXPECT_EQ(g->milestoneFlag, 0) << "a fresh game";
    EXPECT_EQ(g->clips, 0);
    const std::string last = m.ns > 0   ? "Simulation Level: " + std::to_string(m.ns + 1)
                             : m.nu > 0 ? "World Level: " + std::to_string(m.nu + 1)
                                        : "Welcome to Orvandel";
    EXPECT_EQ(g->textMessage1, last);
}

// The last argument names each case after its project, such as "project200". GoogleTest wants
// these names unique and without punctuation, so a second row for the same project would need
// another naming.
INSTANTIATE_TEST_SUITE_P(Moves, NewWorld,
                         ::testing::Values(Move{"200", 3, 0, 4, 0, "Entering New Universe."},
                                           Move{"201", 3, 2, 3, 3, "Entering Simulated Universe."},
                                           Move{"221", 3, 2, 3, 1, "Exiting Simulated Universe."},
                                           Move{"222", 1, 0, 0, 0, "Exiting New Universe."}),
                         [](const auto& row) { return std::string("project") + row.param.number; });

TEST_F(Story, AMoveTheDiskRefusesIsNeitherLostNorHalfWritten) {
    SKIP_IN_NODE_BUILD("setrlimit");
    prefs->setInt("prestigeU", 3);
    prefs->save();
    restart();
    reachTheEnd();
    ASSERT_TRUE(saves->SaveGame(0));
    readTheMessage();
    take("147");
    enoughOps();
    fast(1);
    {
        FileSizeLimit full(1024);
        take("200");
    }
    EXPECT_EQ(inFile("prestigeU"), "3") << "the file keeps the game before the move, whole";
    EXPECT_EQ(inFile("HAS_SAVED_GAME_0"), "1");
    EXPECT_EQ(inFile("space_3_0"), "<absent>");

    restart();
    EXPECT_EQ(g->prestigeU, 4) << "the next game begins on the new square all the same";
    EXPECT_EQ(g->milestoneFlag, 0);
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_EQ(inFile("prestigeU"), "4");
    EXPECT_EQ(inFile("space_3_0"), "1");
    EXPECT_EQ(nlohmann::json::parse(inFile("GAMECONTROLLER_0"))["milestoneFlag"], 0);
}

// The reload waits for the end of the frame; nothing of the old game runs after the tap, and
// nothing saves it again: not its slow step, not a quit.
TEST_F(Story, AResetRunsNothingOfTheOldGameAfterTheTap) {
    // A count that a new game cannot have, so that the zero at the end proves the old game is
    // gone.
    g->clips = 1234;
    ASSERT_TRUE(saves->SaveGame(0));
    g->saveTimer = 24;  // the next slow step would save
    GameController* old = g;
    old->PromptResetGame();
    old->ConfirmReset();
    EXPECT_TRUE(saves->SavingStopped()) << "a quit now must not bring the old game back";
    EXPECT_EQ(inFile("HAS_SAVED_GAME_0"), "<absent>");
    // This frame comes between the tap and the new game. With the timer at 24, a slow step still
    // running here would write the old record back.
    engine->frame(0.25f);
    EXPECT_EQ(inFile("HAS_SAVED_GAME_0"), "<absent>");
    engine->startPending();
    // The fixture's pointer still refers to the game that was reset, so it has to be fetched again
    // before anything is read through it.
    g = GameController::game();
    EXPECT_EQ(g->clips, 0) << "a new game";
}

TEST_F(Story, ReversionRestartsAGameDeepInDebtOnTheSameSquare) {
    prefs->setInt("prestigeU", 2);
    prefs->setInt("prestigeS", 5);
    prefs->save();
    restart();
    g->compFlag = 1;
    g->standardOps = -10000;
    fast(1);
    ASSERT_TRUE(offered("217")) << "in any phase, borrowed this deep";
    ASSERT_TRUE(saves->SaveGame(0));
    const std::string log = g->messageLogFullText;
    // Unlike the four moves, this project deletes the save but leaves the stored levels alone. The
    // restart therefore comes up on (2, 5) again, with operations at 0 instead of -10,000.
    take("217");
    EXPECT_EQ(project("217")->flag, 0);
    EXPECT_EQ(g->messageLogFullText, log) << "nothing is logged";
    EXPECT_EQ(inFile("HAS_SAVED_GAME_0"), "<absent>");
    restart();
    EXPECT_EQ(g->prestigeU, 2);
    EXPECT_EQ(g->prestigeS, 5);
    EXPECT_EQ(g->standardOps, 0);
}

}  // namespace
