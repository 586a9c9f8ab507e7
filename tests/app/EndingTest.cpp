// The end of a game in the window: the drifters' message is pointed out (by a notice too where
// the project list is out of sight), the final screen says what can be done next and does it, and
// once the probes are taken apart no battle is drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include "ShownScreens.h"
#include "app/BattleView.h"
#include "app/HeadlessView.h"
#include "core/GameController.h"
#include "platform/Log.h"
#include "platform/ui/Screen.h"
#include "space/CombatManager.h"
#include "view/GameScreen.h"

namespace app {
namespace {

using platform::ui::Object;

class EndingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("orvandel-ending-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        h.reset();
        std::filesystem::remove_all(dir_);
    }
    void open(float width, float height) {
        h.reset();
        std::filesystem::remove_all(dir_);
        h = std::make_unique<HeadlessView>(dir_, width, height, 5);
        g = GameController::game();
        screens::space(*g);
        for (int i = 0; i < 10; ++i) h->frame();
    }
    // The universe is clips: the drifters' message is offered in the next steps.
    void allMatterConverted() {
        g->milestoneFlag = 15;
        for (int i = 0; i < 10; ++i) h->frame();
    }
    std::string log() {
        std::string all;
        for (Object* line : {g->readoutElement1, g->readoutElement2, g->readoutElement3, g->readoutElement4,
                             g->readoutElement5})
            if (line) all += line->text.plain() + "\n";
        return all;
    }
    std::filesystem::path dir_;
    std::unique_ptr<HeadlessView> h;
    GameController* g = nullptr;
};

TEST_F(EndingTest, TheDriftersMessageIsPointedOutAndANarrowWindowGetsANotice) {
    const char* told = "The drifters have sent a message. Read it in the project list";
    open(1600, 1000);
    allMatterConverted();
    EXPECT_NE(log().find(told), std::string::npos) << log();
    EXPECT_TRUE(h->engine().notices().shown().empty()) << "the list is on screen: no notice is needed";

    // A phone-sized window shows the list far below: a notice says where it is.
    open(480, 800);
    allMatterConverted();
    EXPECT_NE(log().find(told), std::string::npos) << log();
    ASSERT_EQ(h->engine().notices().shown().size(), 1u);
    EXPECT_EQ(h->engine().notices().shown()[0].title, "A message from the drifters");
    // Once: the next frames add nothing.
    for (int i = 0; i < 10; ++i) h->frame();
    EXPECT_EQ(h->engine().notices().shown().size(), 1u);
}

TEST_F(EndingTest, AfterTheLastClipTheScreenSaysWhatCanBeDoneNext) {
    open(1600, 1000);
    EXPECT_EQ(h->view().ownObject("EndingReset"), nullptr);
    g->milestoneFlag = 22;
    h->frame();
    Object* reset = h->view().ownObject("EndingReset");
    Object* map = h->view().ownObject("EndingMap");
    ASSERT_TRUE(reset && map);
    ASSERT_TRUE(h->view().visibleRect(reset).has_value());
    // Begin anew asks as the menu's reset does.
    ASSERT_TRUE(h->click(reset));
    for (int i = 0; i < 30; ++i) h->frame();
    EXPECT_TRUE(g->modalParent->shown());
    g->CancelReset();
    g->CloseMenu();
    for (int i = 0; i < 30; ++i) h->frame();
    ASSERT_TRUE(h->click(map));
    for (int i = 0; i < 5; ++i) h->frame();
    EXPECT_TRUE(h->engine().find<platform::ui::Screen>()->root().child(screen_names::kPrestigeMap)->shown());
}

TEST_F(EndingTest, OnceTheProbesAreTakenApartNoBattleIsDrawn) {
    open(1600, 1000);
    g->probeCount = g->drifterCount = 1e9;
    g->combat->battleLEFTSHIPS = g->combat->battleRIGHTSHIPS = 50;
    g->combat->currentBattle.battleTakingPlace = true;
    g->combat->currentBattle.battleRestart();
    for (int i = 0; i < 5; ++i) h->frame();
    ASSERT_TRUE(h->view().visibleRect(g->combat->battleBack).has_value());
    const int withShips = ImGui::GetDrawData()->TotalVtxCount;
    EXPECT_NE(battleLook(g), 0u);
    g->dismantle = 1;
    h->frame();
    EXPECT_EQ(battleLook(g), 0u);
    EXPECT_LT(ImGui::GetDrawData()->TotalVtxCount, withShips - 50 * 4) << "the ships are still drawn";
}

}  // namespace
}  // namespace app
