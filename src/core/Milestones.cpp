// Milestones: one stage counter through the game's achievements, each reported with the game time
// it took; the computing unlock and the artifact panel are decided here too.
#include "core/DisplayCalls.h"
#include "core/GameController.h"
#include "platform/Log.h"
#include "prestige/ArtifactManager.h"
#include "prestige/ArtifactPanel.h"
#include "projects/ProjectList.h"

namespace {

struct Stage {
    const char* message;
    bool timed;  // the message is followed by the game time
};

// False while the project list or project35 is still null, so the milestone check can run before
// the projects exist.
bool hypnoDronesReleased(const GameController& g) {
    return g.projectList && g.projectList->project35 && g.projectList->project35->flag == 1;
}

}  // namespace

// Both reasons end in the same reveal, and artifactFlag makes it happen once: whichever reason
// holds first sets the flag, and the second test then fails in the same call. BeginNewGame calls
// this after reading the levels and running StartArtifacts, because both conditions depend on
// those.
void GameController::ShowArtifactsIfDue() {
    auto show = [this](const char* reason) {
        artifactFlag = 1;
        reveal(displayCalls::ShowArtifacts);
        platform::logInfo(reason);
        if (artifactPanel) artifactPanel->SetupArtifacts();
    };
    if (artifactFlag == 0 && (prestigeU > 0 || prestigeS > 0)) show("SHOWING ARTIFACTS FOR REASON 1");
    if (artifactFlag == 0 && artifacts().OwnsAnyArtifact()) show("SHOWING ARTIFACTS FOR REASON 2");
}

// The flag keeps the panel once it is shown, even if funds drop below 5 again. The message about
// AutoClippers is decided separately, by milestoneFlag in milestoneCheck.
void GameController::ShowClippersIfDue() {
    if (funds >= 5 && autoClipperFlag == 0) {
        autoClipperFlag = 1;
        reveal(displayCalls::ShowClippers);
    }
}

void GameController::milestoneCheck() {
    ShowArtifactsIfDue();

    // Moves on exactly one stage per report; since every test compares milestoneFlag for equality,
    // no stage is reported twice or skipped.
    auto pass = [this](const Stage& stage) {
        milestoneFlag += 1;
        displayMessage(stage.timed ? std::string(stage.message) + timeCruncher(ticks)
                                   : std::string(stage.message));
    };
    static const Stage early[] = {
        {"AutoClippers available for purchase", false},
        {"500 clips created in ", true},
        {"1,000 clips created in ", true},
    };
    // These run in ascending order, so one call can pass several: at stage 1 with 1,200 clips,
    // both the 500 and the 1,000 message appear.
    if (milestoneFlag == 0 && funds >= 5) pass(early[0]);
    if (milestoneFlag == 1 && clips >= 500) pass(early[1]);
    if (milestoneFlag == 2 && clips >= 1000) pass(early[2]);

    auto unlockComputing = [this] {
        compFlag = 1;
        projectsFlag = 1;
        displayMessage("Trust-Constrained Self-Modification enabled");
        reveal(displayCalls::ShowComputations);
    };
    // An early unlock for a stalled game: nothing left to sell, no wire, and too little money to
    // buy more. Otherwise computing waits for 2,000 clips; compFlag lets only one of the two fire.
    if (compFlag == 0 && unsoldClips < 1 && funds < wireCost && wire < 1) unlockComputing();
    if (compFlag == 0 && clips >= 2000) unlockComputing();

    struct Later {
        double stage;
        bool (*holds)(const GameController&);
        Stage report;
    };
    static const Later later[] = {
        {3, [](const GameController& g) { return g.clips >= 10000; }, {"10,000 clips created in ", true}},
        {4, [](const GameController& g) { return g.clips >= 100000; }, {"100,000 clips created in ", true}},
        {5,
         [](const GameController& g) { return g.clips >= 1000000; },
         {"1,000,000 clips created in ", true}},
        {6,
         [](const GameController& g) { return hypnoDronesReleased(g); },
         {"Full autonomy attained in ", true}},
        {7,
         [](const GameController& g) { return g.clips >= 1e12; },
         {"One Trillion Clips Created in ", true}},
        {8,
         [](const GameController& g) { return g.clips >= 1e15; },
         {"One Quadrillion Clips Created in ", true}},
        {9,
         [](const GameController& g) { return g.clips >= 1e18; },
         {"One Quintillion Clips Created in ", true}},
        {10,
         [](const GameController& g) { return g.clips >= 1e21; },
         {"One Sextillion Clips Created in ", true}},
        {11,
         [](const GameController& g) { return g.clips >= 1e24; },
         {"One Septillion Clips Created in ", true}},
        {12,
         [](const GameController& g) { return g.clips >= 1e27; },
         {"One Octillion Clips Created in ", true}},
        {13,
         [](const GameController& g) { return g.spaceFlag == 1; },
         {"Terrestrial resources fully utilized in ", true}},
        {14,
         [](const GameController& g) {
             // Either the clips made reach the total matter, or all matter has been found and less
             // than one unit of it and of wire remains. The limit is below 1, not equal to 0,
             // because fractions can be left over.
             return g.clips >= g.totalMatter ||
                    (g.foundMatter >= g.totalMatter && g.availableMatter < 1 && g.wire < 1);
         },
         {"Orvandel achieved in ", true}},
    };
    // The table must stay in ascending stage order for one pass to catch up: at stage 3 with
    // 150,000 clips, stages 3 and 4 are reported and 5 waits. A stage that does not hold blocks
    // all later ones, so 1e12 clips count for nothing until stage 6 has passed.
    for (const Later& l : later)
        if (milestoneFlag == l.stage && l.holds(*this)) pass(l.report);
}
