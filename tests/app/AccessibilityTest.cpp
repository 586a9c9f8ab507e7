// High contrast: the ratios themselves, the colours they make, and every text of a game screen
// with every business panel, the menu and its question drawn at 7:1 or more.
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Accessibility.h"
#include "app/HeadlessView.h"
#include "app/PanelLook.h"
#include "app/TreePainter.h"
#include "core/GameController.h"
#include "platform/Log.h"
#include "platform/ui/Screen.h"
#include "view/LayoutManager.h"
#include "view/ObjectController.h"

namespace app {
namespace {

ImU32 rgb(int r, int g, int b) {
    return IM_COL32(r, g, b, 255);
}

TEST(Contrast, RatiosAsTheGuidelinesMeasureThem) {
    const struct {
        ImU32 a, b;
        double ratio;
    } cases[] = {
        {rgb(0, 0, 0), rgb(255, 255, 255), 21.0},
        {rgb(255, 255, 255), rgb(0, 0, 0), 21.0},
        {rgb(120, 30, 200), rgb(120, 30, 200), 1.0},
        {rgb(119, 119, 119), rgb(255, 255, 255), 4.48},  // the well-known grey just short of 4.5
        {rgb(170, 170, 170), rgb(0, 0, 0), 9.04},        // the log's older lines
        {rgb(102, 102, 102), rgb(236, 236, 236), 4.86},  // an unusable button's text in the plain look
        {rgb(255, 0, 0), rgb(255, 255, 255), 4.00},
    };
    for (const auto& c : cases) EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01);
}

TEST(Contrast, AnyTextIsMadeReadableOnAnyHighContrastFill) {
    // Every fill the look can leave, every text colour of a coarse grid: 7:1 or more, and a text
    // that already stands there keeps its colour.
    for (int fr = 0; fr < 256; fr += 17)
        for (int fg = 0; fg < 256; fg += 51)
            for (int fb = 0; fb < 256; fb += 85) {
                const ImU32 fill = highContrastFill(rgb(fr, fg, fb));
                const bool reachable =
                    contrastRatio(IM_COL32_BLACK, fill) >= 7 || contrastRatio(IM_COL32_WHITE, fill) >= 7;
                ASSERT_TRUE(reachable) << std::hex << fill;
                for (int t = 0; t < 256; t += 51)
                    for (const ImU32 text : {rgb(t, 0, 0), rgb(0, t, 0), rgb(t, t, 255 - t), rgb(t, t, t)}) {
                        const ImU32 drawn = readableOn(text, fill);
                        ASSERT_GE(contrastRatio(drawn, fill), 7.0) << std::hex << text << " on " << fill;
                        if (contrastRatio(text, fill) >= 7) {
                            ASSERT_EQ(drawn, text);
                        }
                    }
            }
    // The alpha of a fading text is its own.
    EXPECT_EQ(readableOn(IM_COL32(150, 150, 150, 80), rgb(255, 255, 255)) >> IM_COL32_A_SHIFT, 80u);
    // A light fill keeps dark text dark: a grey on white becomes a darker grey, not white.
    EXPECT_LT(relativeLuminance(readableOn(rgb(150, 150, 150), rgb(255, 255, 255))), 0.1);
}

TEST(Contrast, TheWindowsOwnViewsMeetSevenToOneInEveryLook) {
    for (const ImU32 fill : {PanelLook::kPaper, PanelLook::kPlot, PanelLook::kButton, PanelLook::kButtonHover,
                             PanelLook::kButtonDown})
        EXPECT_GE(contrastRatio(PanelLook::kInk, fill), 7.0) << std::hex << fill;
    for (const ImU32 fill : {PanelLook::kPaper, PanelLook::kPlot})
        EXPECT_GE(contrastRatio(PanelLook::kLabel, fill), 7.0) << std::hex << fill;
}

TEST(BattleColours, TheColourBlindPairDiffersInLightnessToo) {
    setLook({false, false});
    const BattleColours plain = battleColours();
    setLook({false, true});
    const BattleColours safe = battleColours();
    setLook({});
    EXPECT_FALSE(plain.probes == safe.probes);
    EXPECT_GE(contrastRatio(toImColor(safe.probes), toImColor(safe.drifters)), 2.0);
}

class ScreenContrast : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLogToStderr(false);
        dir_ = std::filesystem::temp_directory_path() / ("orvandel-contrast-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        h = std::make_unique<HeadlessView>(dir_, 1400, 900, 5);
        g = GameController::game();
        LayoutManager& l = *g->layoutManager;
        l.ShowClippers();
        l.ShowMegaClippers();
        l.ShowWireBuyer();
        l.ShowRevTracker();
        l.ShowComputations();
        l.ShowQuantumComputing();
        l.ShowInvestmentGrid();
        l.ShowStrategicModeling();
        g->compFlag = 1;
        g->funds = 3;  // some buttons usable, most not: both looks on screen
        for (int i = 0; i < 60; ++i) h->frame();
    }
    void TearDown() override {
        setLook({});
        h.reset();
        std::filesystem::remove_all(dir_);
    }
    // The lowest ratio of any text drawn in the next frame.
    double lowest() {
        h->view().invalidate();
        h->drawOnly();
        double low = 21;
        for (const TextOnFill& t : paintedTexts()) low = std::min(low, contrastRatio(t.text, t.fill));
        EXPECT_GT(paintedTexts().size(), 50u);
        return low;
    }
    std::filesystem::path dir_;
    std::unique_ptr<HeadlessView> h;
    GameController* g = nullptr;
};

TEST_F(ScreenContrast, EveryTextStandsAtSevenToOne) {
    // The plain look falls short (greyed-out labels on greyed-out buttons), so the measure sees it.
    recordPaintedTexts(true);
    EXPECT_LT(lowest(), 7.0);
    recordPaintedTexts(false);
    setLook({true, false});
    EXPECT_GE(lowest(), 7.0);
    g->ShowMenu();
    for (int i = 0; i < 30; ++i) h->frame();
    EXPECT_GE(lowest(), 7.0);
    g->PromptResetGame();
    h->frame();
    EXPECT_GE(lowest(), 7.0);
    // The window's own question, its choice in red, and the paused card.
    g->CancelReset();
    g->CloseMenu();
    h->view().question().ask({"Take apart 3 wire drones? You get back 9 clips.", "Take apart"},
                             g->btnMakePaperclipElement, 0);
    h->view().setPaused(true);
    for (int i = 0; i < 30; ++i) h->frame();
    EXPECT_GE(lowest(), 7.0);
}

TEST_F(ScreenContrast, ATranslucentGreyedTextIsMeasuredAsItLooksAndDrawnOpaque) {
    // A label fading out, and a greyed button whose label the model made translucent: what the
    // eye gets is their mix with the page, far below 7:1 in the plain look.
    platform::ui::Screen& screen = *h->engine().find<platform::ui::Screen>();
    platform::ui::Object& fading = screen.create("Fading");
    fading.hasText = true;
    fading.text.set("Fading away");
    fading.text.color = {0.4f, 0.4f, 0.4f, 0.45f};
    g->objectController->AddObjectToColumn(&fading, 1);
    platform::ui::Object& greyed = screen.create("Greyed");
    greyed.hasText = greyed.hasButton = greyed.hasImage = true;
    greyed.button.usable = false;
    greyed.text.set("Cannot");
    greyed.text.color = {0, 0, 0, 0.5f};
    g->objectController->AddObjectToColumn(&greyed, 1);
    g->objectController->DisplayAllColumns();
    h->frame();
    recordPaintedTexts(true);
    EXPECT_LT(lowest(), 3.0);
    recordPaintedTexts(false);
    setLook({true, false});
    EXPECT_GE(lowest(), 7.0);
}

TEST_F(ScreenContrast, TheMapsArtifactPicturesStandAtThreeToOneOnTheirSquares) {
    g->ShowPrestigeMap();
    for (int i = 0; i < 10; ++i) h->frame();
    auto lowestShape = [&] {
        h->view().invalidate();
        h->drawOnly();
        double low = 21;
        for (const TextOnFill& t : paintedShapes()) low = std::min(low, contrastRatio(t.text, t.fill));
        EXPECT_GT(paintedShapes().size(), 100u) << "no artifact on the map";
        return low;
    };
    recordPaintedTexts(true);
    EXPECT_LT(lowestShape(), 3.0);  // a dark edge on a dark square, in the plain look
    recordPaintedTexts(false);
    setLook({true, false});
    EXPECT_GE(lowestShape(), 3.0);
    EXPECT_GE(lowest(), 7.0);  // the map's labels and buttons too
}

}  // namespace
}  // namespace app
