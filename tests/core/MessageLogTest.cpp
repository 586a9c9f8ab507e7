// The message log's composed text, and the opening message of a game.
#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "core/InitialValues.h"
#include "view/FlashingCursor.h"

namespace {

// Starting the game already writes the welcome into the log, so the five lines are emptied for
// tests that count on a known content. The base set-up has to come first, as it provides g.
class MessageLog : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (auto* m :
             {&g->textMessage1, &g->textMessage2, &g->textMessage3, &g->textMessage4, &g->textMessage5})
            m->clear();
    }
};

TEST_F(MessageLog, OneMessageOnAnEmptyLog) {
    g->displayMessage("hello");
    // Empty lines are still drawn, each as a dot, a space and a line break, so the newest message
    // keeps its place at the bottom.
    EXPECT_EQ(g->messageLogFullText, "<color=#AAAAAA>. \n. \n. \n. \n</color><color=#FFFFFF>> hello</color>");
    // Shown with the visible cursor after it.
    EXPECT_EQ(g->readoutElement1->text.str(), g->messageLogFullText + "<color=#FFFFFF>|</color>");
    EXPECT_EQ(g->readoutElement1->get<FlashingCursor>()->savedText(), g->messageLogFullText);
}

// textMessage1 is the newest line and textMessage5 the oldest, and the text runs from 5 down to 1.
// After six messages "one" is gone and "two" stands in textMessage5.
TEST_F(MessageLog, TheSixthMessagePushesTheFirstOutAndMarkUpStays) {
    for (const char* m : {"one", "two", "three", "four", "five", "<b>six</b>"}) g->displayMessage(m);
    EXPECT_EQ(g->messageLogFullText,
              "<color=#AAAAAA>. two\n. three\n. four\n. five\n</color><color=#FFFFFF>> <b>six</b></color>");
    EXPECT_EQ(g->textMessage5, "two");
}

// The four older lines hold a single space rather than nothing, hence two spaces after each dot.
TEST_F(MessageLog, OpeningMessageLeavesOnlyTheWelcomeInSight) {
    EXPECT_EQ(g->textMessage1, "");
    g->initialValues->OpeningMessage();
    EXPECT_EQ(g->messageLogFullText,
              "<color=#AAAAAA>.  \n.  \n.  \n.  \n</color><color=#FFFFFF>> Welcome to Orvandel</color>");
}

// Levels are stored from zero and shown from one: 1 reads as World Level 2, and 3 as Simulation
// Level 4. The welcome is written first and so ends up third.
TEST_F(MessageLog, OpeningMessageNamesTheLevelsAboveTheFirst) {
    g->prestigeU = 1;
    g->prestigeS = 3;
    g->initialValues->OpeningMessage();
    EXPECT_EQ(g->textMessage3, "Welcome to Orvandel");
    EXPECT_EQ(g->textMessage2, "World Level: 2");
    EXPECT_EQ(g->textMessage1, "Simulation Level: 4");
}

TEST_F(MessageLog, NewGameGreetsThePlayer) {
    // The fixture's game began as a player's does.
    engine->loadSceneNow(kGameScene);
    // The reloaded scene's controller registers only when the pending starts run, so g is fetched
    // again after this. The clearing in SetUp has not touched its log.
    engine->startPending();
    g = GameController::game();
    EXPECT_EQ(g->textMessage1, "Welcome to Orvandel");
    EXPECT_EQ(g->textMessage2, " ");
    EXPECT_TRUE(g->initialized);
    EXPECT_EQ(g->vertUpdate, 2);
}

}  // namespace
