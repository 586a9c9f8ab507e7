// The milestone stages, the computing unlock and the artifact panel test.
#include <gtest/gtest.h>

#include <cmath>

#include "common/GameFixture.h"
#include "projects/ProjectList.h"
#include "view/ObjectController.h"

namespace {

class Milestones : public GameFixture {
  protected:
    // A reference to the live list, so each use sees the calls made up to then.
    std::vector<int32_t>& calls() { return g->objectController->listOfAllDisplayCalls; }
};

TEST_F(Milestones, FirstFiveDollarsAnnounceAutoClippers) {
    g->funds = 4.99;
    g->milestoneCheck();
    EXPECT_EQ(g->milestoneFlag, 0);
    g->funds = 5;
    // A fast step makes the check by itself here, without a direct call.
    fast(1);
    EXPECT_EQ(g->milestoneFlag, 1);
    EXPECT_EQ(g->textMessage1, "AutoClippers available for purchase");
}

// One check climbs from stage 1 to 6, because 2e6 clips exceed all five thresholds from 500 to
// 1,000,000. The five messages just fill the log, with the earliest in textMessage5.
TEST_F(Milestones, LoadedClipsPassSeveralStagesAtOnceWithTheSameTime) {
    g->milestoneFlag = 1;
    g->clips = 2e6;
    g->ticks = 6000;  // one minute
    g->compFlag = 1;  // already unlocked, so nothing comes between the stages
    g->milestoneCheck();
    EXPECT_EQ(g->milestoneFlag, 6);
    const std::string t = g->timeCruncher(6000);
    EXPECT_EQ(g->textMessage5, "500 clips created in " + t);
    EXPECT_EQ(g->textMessage4, "1,000 clips created in " + t);
    EXPECT_EQ(g->textMessage3, "10,000 clips created in " + t);
    EXPECT_EQ(g->textMessage2, "100,000 clips created in " + t);
    EXPECT_EQ(g->textMessage1, "1,000,000 clips created in " + t);
}

// Stage 6 waits for the release and stage 7 for a trillion clips. As 1e13 is past that already,
// the release lets a single check go from 6 to 8.
TEST_F(Milestones, AutonomyWaitsForTheHypnoDronesEvenPastATrillion) {
    g->milestoneFlag = 6;
    g->compFlag = 1;
    g->clips = 1e13;
    g->milestoneCheck();
    EXPECT_EQ(g->milestoneFlag, 6);
    g->humanFlag = 0;  // the phase alone is not the release
    g->milestoneCheck();
    EXPECT_EQ(g->milestoneFlag, 6);
    g->projectList->project35->flag = 1;  // the hypnodrones are released
    g->milestoneCheck();
    EXPECT_EQ(g->milestoneFlag, 8);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the time after it open.
    EXPECT_EQ(g->textMessage2.rfind("Full autonomy attained in ", 0), 0u);
    EXPECT_EQ(g->textMessage1.rfind("One Trillion Clips Created in ", 0), 0u);
}

// Each stage is entered directly and tried on both sides of its condition. Stage 13 is the
// exception among them: it waits for spaceFlag, not for a number of clips.
TEST_F(Milestones, LaterStagesFollowTheirThresholdsInOrder) {
    struct Case {
        double stage;
        double clips;
        double spaceFlag;
        const char* message;
    };
    const Case cases[] = {
        {8, 1e15, 0, "One Quadrillion Clips Created in "},
        {9, 1e18, 0, "One Quintillion Clips Created in "},
        {10, 1e21, 0, "One Sextillion Clips Created in "},
        {11, 1e24, 0, "One Septillion Clips Created in "},
        {12, 1e27, 0, "One Octillion Clips Created in "},
        {13, 0, 1, "Terrestrial resources fully utilized in "},
        {14, 3e55, 0, "Orvandel achieved in "},
    };
    g->compFlag = 1;
    g->humanFlag = 0;
    for (const Case& c : cases) {
        g->milestoneFlag = c.stage;
        g->spaceFlag = 0;
        // The nearest smaller double makes the check strict: for 1e15 it is 999999999999999.875,
        // which must not pass, while 1e15 itself must.
        g->clips = c.clips == 0 ? 0 : std::nextafter(c.clips, 0.0);  // just below the threshold
        g->milestoneCheck();
        EXPECT_EQ(g->milestoneFlag, c.stage) << c.message;
        g->clips = c.clips;
        g->spaceFlag = c.spaceFlag;
        g->milestoneCheck();
        // Exactly one stage is gained, since no row's values also meet the condition of the stage
        // after it.
        EXPECT_EQ(g->milestoneFlag, c.stage + 1) << c.message;
        EXPECT_EQ(g->textMessage1, c.message + g->timeCruncher(g->ticks));
    }
}

// The last stage can also be passed without 3e55 clips: at 1e50 it is the used-up matter that
// counts. Less than one unit must remain of both availableMatter and wire, so a wire of exactly 1
// still holds it back.
TEST_F(Milestones, TheEndComesWhenAllMatterIsFoundAndUsed) {
    g->compFlag = 1;
    g->milestoneFlag = 14;
    g->clips = 1e50;
    g->foundMatter = g->totalMatter;
    g->availableMatter = 0.5;
    g->wire = 1;
    g->milestoneCheck();
    EXPECT_EQ(g->milestoneFlag, 14);
    g->wire = 0.5;
    g->milestoneCheck();
    g->milestoneCheck();
    EXPECT_EQ(g->milestoneFlag, 15);
    // The welcome was the newest line before the end message. A repeated message would have pushed
    // it down to textMessage3.
    EXPECT_EQ(g->textMessage2, "Welcome to Orvandel");  // written once
}

// With no wire, and funds of 3 against a wire price of 20, the player cannot go on, so computing
// opens with no clips made at all.
TEST_F(Milestones, StuckPlayerGetsComputingBeforeTwoThousandClips) {
    g->wire = 0;
    g->funds = 3;
    g->milestoneCheck();
    EXPECT_EQ(g->compFlag, 1);
    EXPECT_EQ(g->projectsFlag, 1);
    EXPECT_EQ(g->textMessage1, "Trust-Constrained Self-Modification enabled");
    EXPECT_EQ(calls(), (std::vector<int32_t>{5}));
    g->milestoneCheck();
    EXPECT_EQ(calls().size(), 1u);  // once
}

TEST_F(Milestones, TwoThousandClipsUnlockComputing) {
    g->unsoldClips = 5;  // not stuck
    // Stage 3 waits for 10,000 clips, so no milestone is passed at 1999 or 2000 and only the
    // unlock can act.
    g->milestoneFlag = 3;
    g->clips = 1999;
    g->milestoneCheck();
    EXPECT_EQ(g->compFlag, 0);
    g->clips = 2000;
    g->milestoneCheck();
    EXPECT_EQ(g->compFlag, 1);
    EXPECT_EQ(calls(), (std::vector<int32_t>{5}));
    EXPECT_TRUE(g->trustElement->shown());
}

// At the starting levels the panel stays hidden; a prestigeS of 1 is enough to show it. The second
// check must add neither a log line nor a display call.
TEST_F(Milestones, ArtifactPanelAppearsOnceAFurtherLevelIsReached) {
    g->milestoneCheck();
    EXPECT_EQ(g->artifactFlag, 0);
    g->prestigeS = 1;
    g->milestoneCheck();
    g->milestoneCheck();
    EXPECT_EQ(g->artifactFlag, 1);
    EXPECT_EQ(countLog("SHOWING ARTIFACTS FOR REASON 1"), 1);
    EXPECT_EQ(calls(), (std::vector<int32_t>{20}));
    EXPECT_EQ(g->objectController->GetColumn(3).front()->name(), "artifactsObject");
}

}  // namespace
