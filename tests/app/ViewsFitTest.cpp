// The window's own views at a phone's size and a wide window's, at several text sizes: each
// stands inside the window, holds nothing wider than itself, scrolls when taller than the
// window, and takes the keys and the wheel that scroll while it is open.
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <unistd.h>

#include "ShownScreens.h"
#include "app/HeadlessView.h"
#include "app/LayoutDump.h"
#include "core/GameController.h"
#include "persist/ExportFile.h"
#include "persist/SaveManager.h"
#include "platform/Log.h"

namespace app {
namespace {

struct View {
    const char* asked;  // as the menu asks for it
    const char* title;
};
const View kViews[] = {{"help", "Keys and Help"},          {"statistics", "Statistics"},
                       {"accessibility", "Accessibility"}, {"export", "Export save"},
                       {"import", "Import save"},          {"restorepoints", "Restore points"}};

// Nothing the window holds reaches past its right edge: its own content, and every column of a
// table drawn in it (ImGui clips a table's columns rather than widen the window).
void expectFits(const ImGuiWindow* w) {
    EXPECT_LE(w->ContentSize.x, w->ContentRegionRect.GetWidth() + 1) << "wider than its window";
    EXPECT_FALSE(w->ScrollbarX);
    ImGuiContext& context = *ImGui::GetCurrentContext();
    for (int i = 0; i < context.Tables.GetMapSize(); ++i) {
        const ImGuiTable* t = context.Tables.TryGetMapData(i);
        if (!t || t->OuterWindow != w || t->LastFrameActive < context.FrameCount - 1) continue;
        for (int c = 0; c < t->ColumnsCount; ++c) {
            EXPECT_LE(t->Columns[c].MaxX, w->InnerRect.Max.x + 1) << "column " << c << " of a table";
            EXPECT_LE(t->Columns[c].ContentMaxXUnfrozen, t->Columns[c].MaxX + 1)
                << "column " << c << " of a table";
        }
    }
}

class ViewsFitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        dir_ = std::filesystem::temp_directory_path() / ("orvandel-views-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        h.reset();
        std::filesystem::remove_all(dir_);
    }
    void open(float width, float height, float scale) {
        h.reset();
        h = std::make_unique<HeadlessView>(dir_, width, height, 5, scale);
        h->panels();
        // A game under way, with restore points to list and a file of it to import.
        GameController& g = *GameController::game();
        screens::business(g);
        g.ticks = 90000;
        for (int i = 0; i < 3; ++i) g.saveManager->MakeRestorePoint(SaveManager::RestoreReason::TenMinutes);
        ASSERT_GE(g.saveManager->ListRestorePoints().size(), 3u);
        exported_ = dir_ / "a-game-exported-a-while-ago-with-a-long-name.json";
        ASSERT_EQ(saved::writeExportFile(exported_,
                                         saved::exportText(g.saveManager->GameForExport(), "2025-05-01")),
                  "");
        for (int i = 0; i < 3; ++i) h->frame();
    }
    void show(const View& v) {
        h->engine().requestView(v.asked);
        for (int i = 0; i < 4; ++i) h->frame();
    }
    std::filesystem::path dir_, exported_;
    std::unique_ptr<HeadlessView> h;
};

TEST_F(ViewsFitTest, EveryViewStandsInsideTheWindowAndHoldsNothingWiderThanItself) {
    struct Size {
        float width, height, scale;
    };
    for (const Size& size : {Size{480, 800, 1}, Size{480, 800, 1.5f}, Size{480, 800, 2},
                             Size{1600, 1000, 0.9f}, Size{1600, 1000, 1.25f}, Size{1600, 1000, 2}}) {
        open(size.width, size.height, size.scale);
        for (const View& v : kViews) {
            SCOPED_TRACE(testing::Message() << v.title << " at " << size.width << " px, " << size.scale);
            show(v);
            const ViewPlace* place = h->panels().shownView();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->title, v.title);
            const Rect& r = place->rect;
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.right(), size.width + 0.5f);
            EXPECT_LE(r.bottom(), size.height + 0.5f);
            const ImGuiWindow* w = ImGui::FindWindowByName(v.title);
            ASSERT_NE(w, nullptr);
            expectFits(w);
            // The layout dump names it.
            const auto dump = describeLayout(h->view(), place);
            EXPECT_EQ(dump["nodes"].back()["name"], std::string("View:") + v.title);
            h->panels().open(Panels::View::None);
            h->frame();
        }
        // A file dropped on the window: what it holds, before the question.
        h->panels().fileDropped(exported_);
        for (int i = 0; i < 4; ++i) h->frame();
        const ImGuiWindow* w = ImGui::FindWindowByName("Import save");
        ASSERT_NE(w, nullptr);
        expectFits(w);
        EXPECT_TRUE(h->panels().control("ImportConfirm").has_value());
        h->panels().open(Panels::View::None);
    }
}

TEST_F(ViewsFitTest, TheKeysAndTheWheelScrollTheOpenViewAndNotTheColumnsBehindIt) {
    open(480, 400, 1.5f);
    show(kViews[0]);
    const ImGuiWindow* w = ImGui::FindWindowByName("Keys and Help");
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->ScrollMax.y, 0) << "the help is taller than a low window";
    EXPECT_TRUE(h->panels().handleKey(SDLK_PAGEDOWN));
    for (int i = 0; i < 3; ++i) h->frame();
    const float paged = w->Scroll.y;
    EXPECT_GT(paged, 0);
    EXPECT_EQ(h->view().scrollOffset(), 0);
    EXPECT_TRUE(h->panels().handleKey(SDLK_END));
    for (int i = 0; i < 3; ++i) h->frame();
    EXPECT_EQ(w->Scroll.y, w->ScrollMax.y);
    h->panels().wheel(2);  // away from the player: up
    for (int i = 0; i < 3; ++i) h->frame();
    EXPECT_LT(w->Scroll.y, w->ScrollMax.y);
    EXPECT_TRUE(h->panels().handleKey(SDLK_HOME));
    EXPECT_TRUE(h->panels().handleKey(SDLK_LEFT));  // no slider behind the view moves
    for (int i = 0; i < 3; ++i) h->frame();
    EXPECT_EQ(w->Scroll.y, 0);
    // With no view open the keys are the columns' again.
    h->panels().open(Panels::View::None);
    h->frame();
    EXPECT_FALSE(h->panels().handleKey(SDLK_PAGEDOWN));
}

}  // namespace
}  // namespace app
