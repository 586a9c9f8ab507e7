// The end of a game whose player rejected the drifters: each dismantling project sets a new stage,
// which the next fast step turns into the removal of panels; the end timers pace the projects; and
// once the last wire is made into clips by hand, a countdown shows the title and the credits.
#include <iterator>

#include "core/GameController.h"
#include "format/NumberFormat.h"
#include "persist/SaveManager.h"
#include "projects/ProjectList.h"

namespace {

bool bought(const Project* p) {
    return p && p->flag == 1;
}

// The credits and the closing line, each at its step of endTimer6 and its milestone stage.
struct FinalLine {
    double at;
    double stage;
    const char* text;
};
constexpr FinalLine kFinalLines[] = {
    {600, 16, "Orvandel was made by a small team who never once ran out of wire"},
    {1700, 17, "Its music is sine waves, added up by the game's own code"},
    {1900, 18, "Its words are set in DejaVu Sans"},
    {2100, 19, "It stands on SDL, Dear ImGui, SQLite and nlohmann/json"},
    {2300, 20, "Thank you for playing"},
    {2500, 21, "The universe is clips. The last of them were made by hand."},
};

// Stored memory below this cannot hold the 100,000 operations of a dismantling project.
constexpr double kDismantlingMemory = 100;

}  // namespace

void GameController::dismantlingStep() {
    if (dismantle > alreadyDismantled) {
        for (int k = 1; k <= 9; ++k) {
            if (dismantle == k && dismantle > alreadyDismantled) {
                alreadyDismantled = k;
                DismantleScreen(k);
            }
        }
    }

    const ProjectList* p = projectList;
    if (!p) return;
    // Every timer and line below waits for "Reject", or for a stage that came after it.
    if (dismantle == 0 && !bought(p->project148)) return;
    if (bought(p->project148)) endTimer1 += 1;
    if (bought(p->project211)) endTimer2 += 1;
    if (bought(p->project212)) endTimer3 += 1;
    if (bought(p->project213)) endTimer4 += 1;
    if (bought(p->project215)) endTimer5 += 1;
    if ((bought(p->project216) || bought(p->project223)) && wire == 0) endTimer6 += 1;

    if (endTimer6 >= 500 && milestoneFlag == 15) {
        playThrenody();
        displayMessage("Orvandel");
        milestoneFlag = 16;
        if (saveManager) saveManager->QueueSave(0);
    }
    for (const FinalLine& line : kFinalLines) {
        if (endTimer6 >= line.at && milestoneFlag == line.stage) {
            displayMessage(line.text);
            milestoneFlag += 1;
        }
    }

    // Memory sold down by the release of memory cannot hold what the dismantling costs: the
    // projects would stand greyed out for ever without a word.
    if (!toldMemoryShort_ && memory < kDismantlingMemory && bought(p->project148) && !bought(p->project215)) {
        toldMemoryShort_ = true;
        displayMessage("Dismantling needs 100,000 operations at a time, and memory holds only " +
                       format::formatWithCommas(memory * 1000, 0) + ". Add memory first.");
    }
}

void GameController::playThrenody() {
    if (soundOn) engine().playMusic();
}
