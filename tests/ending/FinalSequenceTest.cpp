// The final countdown: the last inch of wire made into a clip by hand, then the title, the
// credits and the closing line at their steps, and the game at rest.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "ending/EndingFixture.h"

namespace {

class FinalSequence : public EndingFixture {
  protected:
    // Everything taken apart but one inch of wire.
    void lastInch() {
        reachTheEnd();
        for (const char* n : {"140", "141", "142", "143", "144", "145", "146", "148", "210", "211", "212",
                              "213", "214", "215", "216"})
            alreadyTaken(n);
        g->dismantle = g->alreadyDismantled = 7;
        g->memory = 0;
        g->wire = 1;
    }
    // The lines logged after the title, leaving out a new game's greeting.
    std::vector<std::string> afterTheTitle() const {
        std::vector<std::string> lines;
        auto title = std::find(messages.begin(), messages.end(), "Orvandel");
        if (title == messages.end()) return lines;
        for (auto it = std::next(title); it != messages.end(); ++it)
            if (*it != " " && *it != "Welcome to Orvandel") lines.push_back(*it);
        return lines;
    }

    // The steps of endTimer6 at which the credits and the closing line come.
    static constexpr int kLineSteps[] = {600, 1700, 1900, 2100, 2300, 2500};
};

TEST_F(FinalSequence, WaitsForTheLastInchThenTitleAndLinesComeAtTheirSteps) {
    lastInch();
    fast(3000);
    EXPECT_EQ(g->endTimer6, 0) << "one inch of wire is left";
    EXPECT_EQ(g->milestoneFlag, 15);
    g->ClickMakePaperclip();
    ASSERT_EQ(g->wire, 0);
    fast(499);
    EXPECT_EQ(g->milestoneFlag, 15);
    fast(1);
    EXPECT_EQ(g->textMessage1, "Orvandel");
    EXPECT_EQ(g->milestoneFlag, 16);
    EXPECT_EQ(engine->musicPlays(), 1u);
    EXPECT_EQ(nlohmann::json::parse(inFile("GAMECONTROLLER_0"))["milestoneFlag"], 16)
        << "saved at the title, though saving stopped with the exile's offer";

    double stage = 16;
    for (int at : kLineSteps) {
        fast(at - 1 - int(g->endTimer6));
        EXPECT_EQ(g->milestoneFlag, stage) << at;
        fast(1);
        EXPECT_EQ(g->milestoneFlag, ++stage) << at;
    }
    EXPECT_EQ(stage, 22);
    const auto lines = afterTheTitle();
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 6u) << "six lines, each its own";
    fast(10000);
    EXPECT_EQ(g->milestoneFlag, 22) << "the game rests";
    EXPECT_EQ(afterTheTitle(), lines);
    EXPECT_EQ(engine->musicPlays(), 1u);
}

TEST_F(FinalSequence, SilentWithTheSoundOffAndTheWordsStillCome) {
    lastInch();
    g->soundOn = false;
    g->ClickMakePaperclip();
    fast(2500);
    EXPECT_EQ(engine->musicPlays(), 0u);
    EXPECT_EQ(g->milestoneFlag, 22);
    EXPECT_EQ(afterTheTitle().size(), 6u);
}

TEST_F(FinalSequence, EachLineComesOnceAcrossASaveAndLoad) {
    lastInch();
    g->ClickMakePaperclip();
    fast(2500);
    const auto uninterrupted = afterTheTitle();
    ASSERT_EQ(uninterrupted.size(), 6u);

    saves->DeleteSave(0);
    messages.clear();
    restart();
    lastInch();
    g->ClickMakePaperclip();
    fast(550);  // the title is saved, the game's last save
    restart();  // the player closed the game and comes back
    EXPECT_EQ(column(0), std::vector<std::string>{masterOf(g->wireProductionDivElement)->name()})
        << "a game loaded at its end shows only its wire";
    for (int x = 1; x < 4; ++x) EXPECT_EQ(column(x), std::vector<std::string>{}) << x;
    fast(2500);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Orvandel"), 1);
    EXPECT_EQ(afterTheTitle(), uninterrupted);
}

TEST_F(FinalSequence, TheMenusResetBeginsANewGameFromTheEnd) {
    lastInch();
    g->ClickMakePaperclip();
    fast(2500);
    ASSERT_EQ(g->milestoneFlag, 22);
    g->PromptResetGame();
    g->ConfirmReset();
    restart();
    EXPECT_EQ(g->milestoneFlag, 0);
    EXPECT_EQ(g->dismantle, 0);
    EXPECT_EQ(column(0).front(), "HEADING: Business");
}

}  // namespace
