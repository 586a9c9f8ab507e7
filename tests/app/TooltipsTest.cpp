// The tips of buttons whose label does not tell what they do.
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <unistd.h>

#include "app/HeadlessView.h"
#include "app/Panels.h"
#include "app/Settings.h"
#include "app/Tooltips.h"
#include "core/GameController.h"
#include "platform/Log.h"
#include "projects/Project.h"
#include "projects/ProjectList.h"
#include "view/LayoutManager.h"

namespace app {
namespace {

// Checks button tips at two levels: the text that tooltipFor builds from the game's present state,
// and the ImGui tooltip window that Panels brings up once the pointer has rested. Both tests build
// a HeadlessView on a temporary directory, then write the game's fields directly to set the scene.
// The second test draws each frame by hand with a fixed time step, so the tip's delay is counted
// in frames and not by the wall clock.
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
        // Only the rate is matched here, not the whole sentence as for the AutoClipper, so the
        // wording around it may change.
        EXPECT_NE(tooltipFor(g, g.btnMakeMegaClipperElement).find("makes 1,000 clips a second"),
                  std::string::npos);
        EXPECT_NE(tooltipFor(g, g.btnAddMemElement).find("1,000 operations"), std::string::npos);
        // The make-paperclip button says what it does on its face.
        EXPECT_EQ(tooltipFor(g, g.btnMakePaperclipElement), "");
        EXPECT_EQ(tooltipFor(g, nullptr), "");

        Project* shown = nullptr;
        // Iterates by reference because the address is kept: shown must point at the list's own
        // project, not at a copy. A price in both currencies makes the tip list both holdings.
        for (Project& p : g.projectList->projects)
            if (p.priceTag.find("ops") != std::string::npos &&
                p.priceTag.find("creat") != std::string::npos) {
                shown = &p;
                break;
            }
        ASSERT_NE(shown, nullptr);
        // The fraction is there on purpose: the tip must cut 1234.6 down to 1,234, where rounding
        // would give 1,235.
        g.operations = 1234.6;
        g.creativity = 17;
        g.activeProjects.push_back(shown);
        g.displayProjects(*shown);
        ASSERT_NE(shown->element, nullptr);
        const std::string tip = tooltipFor(g, shown->element);
        // A position of 0 means the tip starts with the price, not merely that it holds it.
        EXPECT_EQ(tip.find("Price: "), 0u) << tip;
        EXPECT_EQ(tip.find('('), std::string::npos) << tip;
        EXPECT_NE(tip.find("\nYou have 1,234 operations, 17 creativity"), std::string::npos) << tip;
    }
    // Runs after the inner block has ended, so the view is destroyed before its directory goes.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// The views' manager shows a button's tip once the pointer has rested on it half a second.
TEST(Tooltips, ATipShowsOnceThePointerRestsOnTheButton) {
    platform::setLogToStderr(false);
    const auto dir = std::filesystem::temp_directory_path() / ("orvandel-tip-" + std::to_string(getpid()));
    {
        HeadlessView h(dir, 1400, 900, 5);
        GameController& g = *GameController::game();
        Settings settings;
        Panels panels(settings, [](int) {});
        // ImGui reads the display size, time step and input in NewFrame, so all three are set
        // before it. Drawing must then fall between NewFrame and Render.
        auto frame = [&] {
            ImGuiIO& io = ImGui::GetIO();
            io.DisplaySize = {h.width(), h.height()};
            io.DeltaTime = 1.0f / 60.0f;
            panels.feedImGui();
            ImGui::NewFrame();
            h.view().draw(h.engine(), h.fonts(), h.width(), h.height());
            panels.draw(h.engine(), h.view(), h.fonts(), h.width(), h.height(), 100);
            ImGui::Render();
        };
        // ImGui keeps a window's record after it stops being drawn, so finding it by name is not
        // enough; Active tells whether it is in use now.
        auto tipShown = [] {
            ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
            return tip && tip->Active;
        };
        frame();
        const auto r = h.view().visibleRect(g.btnMakePaperclipElement);
        ASSERT_TRUE(r.has_value());
        // The make-paperclip button needs no tip; an AutoClipper's does.
        panels.pointerMoved(r->x + r->w / 2, r->y + r->h / 2);
        // 40 frames of 1/60 s are about 0.67 s, past the half second, so a missing tip is not just
        // a late one.
        for (int i = 0; i < 40; ++i) frame();
        EXPECT_FALSE(tipShown());
        g.layoutManager->ShowClippers();
        h.frame();
        frame();
        const auto box = h.view().visibleRect(g.btnMakeClipperElement);
        ASSERT_TRUE(box.has_value());
        panels.pointerMoved(box->x + box->w / 2, box->y + box->h / 2);
        // One frame is about 0.017 s of rest, well short of the delay.
        frame();
        EXPECT_TRUE(panels.wantsFrame());  // waiting for its moment, even with nothing moving
        EXPECT_FALSE(tipShown());
        for (int i = 0; i < 40; ++i) frame();
        EXPECT_TRUE(tipShown());
        EXPECT_FALSE(panels.wantsFrame());
        // Beside the button, not over it, and inside the window.
        auto tipRect = [] {
            const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
            return Rect{tip->Pos.x, tip->Pos.y, tip->Size.x, tip->Size.y};
        };
        auto besideAndInside = [&](const Rect& button) {
            const Rect tip = tipRect();
            EXPECT_FALSE(tip.overlaps(button)) << "the tip covers what it is about";
            EXPECT_GE(tip.x, 0);
            EXPECT_GE(tip.y, 0);
            EXPECT_LE(tip.right(), h.width());
            EXPECT_LE(tip.bottom(), h.height());
        };
        besideAndInside(*box);

        // A project's box as wide as a phone's column: the tip goes under or over it.
        h.resize(480, 800);
        g.layoutManager->ShowComputations();
        Project* project = nullptr;
        // There is no break, so the last project priced in operations is taken.
        for (Project& p : g.projectList->projects)
            if (p.priceTag.find("ops") != std::string::npos) project = &p;
        ASSERT_NE(project, nullptr);
        g.activeProjects.push_back(project);
        g.displayProjects(*project);
        for (int i = 0; i < 30; ++i) {
            h.frame();
            frame();
        }
        // Asks for far more than the columns' height, to reach their end. The box is read only
        // after another frame, since scrolling moves it.
        h.view().scrollBy(1e9f);
        frame();
        const auto projectBox = h.view().visibleRect(project->element);
        ASSERT_TRUE(projectBox.has_value());
        panels.pointerMoved(projectBox->x + projectBox->w / 2, projectBox->y + projectBox->h / 2);
        for (int i = 0; i < 40; ++i) frame();
        ASSERT_TRUE(tipShown());
        besideAndInside(*projectBox);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app
