// The tips of buttons whose label does not tell what they do.
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/HeadlessView.h"
#include "app/Tooltips.h"
#include "core/GameController.h"
#include "platform/Log.h"
#include "projects/Project.h"
#include "projects/ProjectList.h"

namespace app {
namespace {

TEST(Tooltips, MachinesSayWhatTheyMakeAndProjectsTheirPriceBesideWhatThePlayerHas) {
    platform::setLogToStderr(false);
    const auto dir = std::filesystem::temp_directory_path() / ("orvandel-tips-" + std::to_string(getpid()));
    {
        HeadlessView h(dir, 1400, 900, 5);
        GameController& g = *GameController::game();
        g.clipperCost = 6.1;
        EXPECT_EQ(tooltipFor(g, g.btnMakeClipperElement),
                  "An AutoClipper makes 1.00 clips a second from wire, with no click.\nThis one costs $6.10");
        g.megaClipperBoost = 2;
        EXPECT_NE(tooltipFor(g, g.btnMakeMegaClipperElement).find("makes 1,000 clips a second"),
                  std::string::npos);
        EXPECT_NE(tooltipFor(g, g.btnAddMemElement).find("1,000 operations"), std::string::npos);
        // The make-paperclip button says what it does on its face.
        EXPECT_EQ(tooltipFor(g, g.btnMakePaperclipElement), "");
        EXPECT_EQ(tooltipFor(g, nullptr), "");

        Project* shown = nullptr;
        for (Project& p : g.projectList->projects)
            if (p.priceTag.find("ops") != std::string::npos &&
                p.priceTag.find("creat") != std::string::npos) {
                shown = &p;
                break;
            }
        ASSERT_NE(shown, nullptr);
        g.operations = 1234.6;
        g.creativity = 17;
        g.activeProjects.push_back(shown);
        g.displayProjects(*shown);
        ASSERT_NE(shown->element, nullptr);
        const std::string tip = tooltipFor(g, shown->element);
        EXPECT_EQ(tip.find("Price: "), 0u) << tip;
        EXPECT_EQ(tip.find('('), std::string::npos) << tip;
        EXPECT_NE(tip.find("\nYou have 1,234 operations, 17 creativity"), std::string::npos) << tip;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
