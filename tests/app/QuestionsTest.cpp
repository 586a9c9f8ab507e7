// The window's questions before costly taps: what each says, in numbers; that the tap waits for
// the answer and goes ahead only on yes; that the answer's buttons, and a box that takes the
// place of the one just clicked, ignore a click for half a second; and that the setting turns the
// questions off.
#include <gtest/gtest.h>
#include <unistd.h>

#include "ShownScreens.h"
#include "app/CostlyActions.h"
#include "app/HeadlessView.h"
#include "core/GameController.h"
#include "platform/Log.h"
#include "projects/Project.h"
#include "projects/ProjectList.h"

namespace app {
namespace {

using platform::ui::Object;

class QuestionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        dir_ = std::filesystem::temp_directory_path() /
               ("orvandel-ask-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        h = std::make_unique<HeadlessView>(dir_, 1600, 1000, 5);
        g = GameController::game();
    }
    void TearDown() override {
        h.reset();
        std::filesystem::remove_all(dir_);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) h->frame();
    }
    // A click and the frames until the game has seen it.
    bool tap(const Object* o) {
        if (!h->click(o)) return false;
        for (int i = 0; i < 10 && h->view().eventsWaiting(); ++i) h->frame();
        h->frame();
        return true;
    }
    Object* ask(const char* name) { return h->view().ownObject(name); }
    // Shows project `number`'s box in the list, whatever its trigger says.
    Project& offer(const std::string& number) {
        Project* p = g->projectList->FindProjectById("projectButton" + number);
        g->activeProjects.push_back(p);
        g->displayProjects(*p);
        return *p;
    }
    std::filesystem::path dir_;
    std::unique_ptr<HeadlessView> h;
    GameController* g = nullptr;
};

TEST_F(QuestionsTest, EachCostlyTapSaysWhatWillBeLostInNumbers) {
    struct Case {
        Object* GameController::*button;
        double GameController::*level;
        double GameController::*bill;
        double count, clips;
        const char* text;
    };
    const Case cases[] = {
        {&GameController::btnHarvesterRebootElement, &GameController::harvesterLevel,
         &GameController::harvesterBill, 3306, 82.93e12,
         "Take apart 3,306 harvester drones? You get back 82.93 trillion clips."},
        {&GameController::btnWireDroneRebootElement, &GameController::wireDroneLevel,
         &GameController::wireDroneBill, 1, 1e6, "Take apart 1 wire drone? You get back 1.00 million clips."},
        {&GameController::btnFactoryRebootElement, &GameController::factoryLevel,
         &GameController::factoryBill, 12, 150e6,
         "Take apart 12 clip factories? You get back 150.00 million clips."},
        {&GameController::btnFarmRebootElement, &GameController::farmLevel, &GameController::farmBill, 4200,
         9e9, "Take apart 4,200 solar farms? You get back 9.00 billion clips."},
        {&GameController::btnBatteryRebootElement, &GameController::batteryLevel,
         &GameController::batteryBill, 1, 5e6,
         "Take apart 1 battery? You get back 5.00 million clips. The power they hold is lost with them."},
    };
    for (const Case& c : cases) {
        g->*c.level = c.count;
        g->*c.bill = c.clips;
        const auto q = costlyQuestion(*g, g->*c.button);
        ASSERT_TRUE(q.has_value()) << c.text;
        EXPECT_EQ(q->text, c.text);
        EXPECT_EQ(q->confirm, "Take apart");
    }
    // A tap that costs only what it says on its button asks nothing.
    EXPECT_FALSE(costlyQuestion(*g, g->btnMakeHarvesterElement).has_value());
    EXPECT_FALSE(costlyQuestion(*g, g->btnMakePaperclipElement).has_value());
    EXPECT_FALSE(costlyQuestion(*g, nullptr).has_value());

    // The drifters' offer and the moves away, by the shown box's button.
    g->clips = 4.585e41;
    g->probeCount = 3.3e9;
    g->ticks = 3 * 360000 + 12 * 6000;
    const Project& reject = offer("148");
    const auto r = costlyQuestion(*g, reject.element);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->confirm, "Reject");
    EXPECT_NE(r->text.find("3,300,000,000 probes"), std::string::npos) << r->text;
    const Project& next = offer("200");
    const auto n = costlyQuestion(*g, next.element);
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->text,
              "Leave for The Universe Next Door? The game you are playing ends for good, with its 458.50 "
              "duodecillion clips and 3 hours 12 minutes 0 seconds of play. Your levels and artifacts go "
              "with you.");
    EXPECT_TRUE(costlyQuestion(*g, offer("147").element).has_value());
}

TEST_F(QuestionsTest, TheTapWaitsForTheAnswerAndTheAnswerWaitsHalfASecond) {
    screens::earth(*g);
    g->harvesterLevel = 40;
    g->harvesterBill = 2e9;
    frames(30);
    g->unusedClips = 0;
    Object* disassemble = g->btnHarvesterRebootElement;
    ASSERT_TRUE(disassemble->button.usable);

    // No: nothing happens, and Esc says no as well.
    ASSERT_TRUE(tap(disassemble));
    EXPECT_EQ(g->harvesterLevel, 40);
    ASSERT_TRUE(h->view().question().isOpen());
    frames(31);
    ASSERT_TRUE(tap(ask("QuestionCancel")));
    EXPECT_FALSE(h->view().question().isOpen());
    EXPECT_EQ(g->harvesterLevel, 40);
    ASSERT_TRUE(tap(disassemble));
    h->view().toggleMenu();
    frames(1);
    EXPECT_FALSE(h->view().question().isOpen());

    // A yes within half a second of the question is not taken; after it, it is.
    ASSERT_TRUE(tap(disassemble));
    ASSERT_TRUE(tap(ask("QuestionConfirm")));
    EXPECT_TRUE(h->view().question().isOpen());
    EXPECT_EQ(g->harvesterLevel, 40);
    frames(31);
    ASSERT_TRUE(tap(ask("QuestionConfirm")));
    EXPECT_FALSE(h->view().question().isOpen());
    EXPECT_EQ(g->harvesterLevel, 0);
    EXPECT_GE(g->unusedClips, 2e9);

    // With the setting off the tap goes straight through.
    g->harvesterLevel = 5;
    g->harvesterBill = 100;
    frames(31);
    h->view().setAskFirst(false);
    ASSERT_TRUE(tap(disassemble));
    EXPECT_FALSE(h->view().question().isOpen());
    EXPECT_EQ(g->harvesterLevel, 0);
}

TEST_F(QuestionsTest, ABoxThatTakesThePlaceOfTheOneClickedIgnoresAClickForHalfASecond) {
    // The drifters' offer at the end of the list; Accept's box gives way to the new worlds'.
    h->resize(1600, 3000);
    g->compFlag = 1;
    g->layoutManager->ShowComputations();
    g->operations = g->standardOps = 1e9;
    g->memory = 1000;
    // The game offers both once the message before them is read.
    g->projectList->FindProjectById("projectButton146")->flag = 1;
    frames(30);
    Project& accept = *g->projectList->FindProjectById("projectButton147");
    ASSERT_NE(accept.element, nullptr);
    h->view().setAskFirst(false);
    const auto at = h->view().visibleRect(accept.element);
    ASSERT_TRUE(at.has_value());
    const float x = at->x + at->w / 2, y = at->y + at->h / 2;
    ASSERT_TRUE(tap(accept.element));
    EXPECT_EQ(accept.flag, 1);
    // The new worlds' boxes flash in where it stood.
    Project* next = nullptr;
    for (int i = 0; i < 30 && !next; ++i) {
        h->frame();
        for (Project* p : g->activeProjects)
            if (p->element && h->view().visibleRect(p->element) &&
                h->view().visibleRect(p->element)->contains(x, y))
                next = p;
    }
    ASSERT_NE(next, nullptr) << "no box came where Accept's stood";
    // A second click of a double click lands on it at once: it is not taken.
    h->view().pointerDown(x, y);
    h->view().pointerUp(x, y);
    frames(2);
    EXPECT_NE(next->flag, 1);
    EXPECT_EQ(h->prefs().getInt("prestigeU") + h->prefs().getInt("prestigeS"), 0);
    // Half a second later it is.
    frames(31);
    h->view().pointerDown(x, y);
    h->view().pointerUp(x, y);
    frames(3);
    EXPECT_EQ(h->prefs().getInt("prestigeU") + h->prefs().getInt("prestigeS"), 1)
        << "no new world was entered";
}

}  // namespace
}  // namespace app
