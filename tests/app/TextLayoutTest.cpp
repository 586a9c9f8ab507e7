#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app/TextLayout.h"

namespace app {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        context_ = ImGui::CreateContext();
        const Settings d;
        std::string error;
        // A failure here skips the test's body but not TearDown, so the context made above is
        // still destroyed.
        ASSERT_TRUE(fonts_.load(d.fontRegular, d.fontBold, d.fontMono, d.fontMonoBold, &error)) << error;
        set_ = fonts_.build(1);
    }
    // Runs before the fixture's members are destroyed, so fonts_ and set_ outlive the context.
    void TearDown() override { ImGui::DestroyContext(context_); }
    TextLayout lay(const std::string& text, float wrap, platform::ui::Color color = platform::ui::kBlack) {
        TextLayout out;
        layoutText(set_, text, TextStyle{Face::Regular, 15, color}, wrap, out);
        return out;
    }
    ImGuiContext* context_ = nullptr;
    Fonts fonts_;
    FontSet set_;
};

TEST_F(TextLayoutTest, MarkUpBecomesBoldAndColouredPieces) {
    const TextLayout t = lay("Plain <b>bold</b> <color=#FF0000>red</color>", 0);
    // The space between the two marked parts is a piece of its own: "Plain ", "bold", " ", "red".
    ASSERT_EQ(t.pieces.size(), 4u);
    EXPECT_EQ(t.pieces[0].text, "Plain ");
    EXPECT_EQ(t.pieces[1].text, "bold");
    EXPECT_EQ(t.pieces[1].font, set_.pick(Face::Bold, 15));
    EXPECT_EQ(t.pieces[0].font, set_.pick(Face::Regular, 15));
    EXPECT_EQ(t.pieces[3].text, "red");
    EXPECT_EQ(t.pieces[3].color, IM_COL32(255, 0, 0, 255));
    EXPECT_EQ(t.pieces[0].color, IM_COL32(0, 0, 0, 255));
    for (size_t i = 1; i < t.pieces.size(); ++i) EXPECT_GT(t.pieces[i].x, t.pieces[i - 1].x);
}

TEST_F(TextLayoutTest, WrapsAtWordsAndBreaksAtNewLines) {
    const TextLayout one = lay("one two three four five six", 0);
    EXPECT_EQ(one.height, one.lineHeight);
    const TextLayout wrapped = lay("one two three four five six", one.naturalWidth / 2);
    EXPECT_GE(wrapped.height, 2 * wrapped.lineHeight);
    EXPECT_LE(wrapped.width, one.naturalWidth / 2 + 0.5f);
    EXPECT_EQ(wrapped.naturalWidth, one.naturalWidth);  // the unwrapped width is kept
    const TextLayout lines = lay("a\nb\n\nc", 0);
    // Two newlines in a row leave an empty line that still takes its height: a, b, nothing, c.
    EXPECT_EQ(lines.height, 4 * lines.lineHeight);
    // A no-break space holds its words together: they go onto the next line as one.
    const float clips = lay("Clips:\u00A012345", 0).naturalWidth;
    // Five pixels more than the held part needs, so "Made: " cannot stay beside it. A break at the
    // no-break space would leave only "12345" in the last piece.
    const TextLayout held = lay("Made: Clips:\u00A012345", clips + 5);
    ASSERT_EQ(held.height, 2 * held.lineHeight);
    EXPECT_EQ(held.pieces.back().text, "Clips:\u00A012345");
}

TEST_F(TextLayoutTest, AWordLongerThanALineBreaksBetweenDigitGroupsAndNeverReachesPastTheEnd) {
    const std::string number = "-30,000,000,000,000,000,000,000";
    const float natural = lay(number, 0).naturalWidth;
    for (const float wrap : {natural / 2, natural / 3, 20.0f, 1.0f}) {
        SCOPED_TRACE(wrap);
        // The no-break space makes label and number one long word, so there is no gap between
        // words to wrap at.
        const TextLayout t = lay("Clips:\u00A0" + number, wrap);
        EXPECT_GT(t.height, t.lineHeight);
        std::string joined;
        for (const TextPiece& p : t.pieces) {
            joined += p.text;
            // One character may be wider than a very narrow line; nothing else is.
            if (wrap >= 20) {
                // A piece's right edge is its x plus the width of its text laid out alone; half a
                // pixel is allowed for rounding.
                EXPECT_LE(p.x + lay(p.text, 0).naturalWidth, wrap + 0.5f) << p.text;
            }
        }
        EXPECT_EQ(joined, "Clips:\u00A0" + number);  // nothing lost, nothing doubled
    }
    // Where the groups allow it, each cut line ends at a comma.
    const TextLayout t = lay(number, natural / 2);
    ASSERT_GE(t.pieces.size(), 2u);
    EXPECT_EQ(t.pieces[0].text.back(), ',');
}

TEST_F(TextLayoutTest, ALabelsTrailingSpaceCountsInItsNaturalWidth) {
    EXPECT_GT(lay("Funds: ", 0).naturalWidth, lay("Funds:", 0).naturalWidth);
    // Empty text has no line at all, rather than one empty line.
    EXPECT_EQ(lay("", 0).height, 0);
}

TEST_F(TextLayoutTest, AFadingTextFadesItsColouredPartsToo) {
    const TextLayout t = lay("a <color=#FF0000>b</color>", 0, platform::ui::Color{0, 0, 0, 0.5f});
    ASSERT_EQ(t.pieces.size(), 2u);
    // 0.5 * 255 is 127.5, which rounds to 128. The tag #FF0000 gives no alpha, so the red piece
    // must take it from the style.
    EXPECT_EQ(t.pieces[0].color >> IM_COL32_A_SHIFT, 128u);
    EXPECT_EQ(t.pieces[1].color >> IM_COL32_A_SHIFT, 128u);
}

TEST_F(TextLayoutTest, TheCacheMakesALayoutAgainOnlyWhenItsInputsChange) {
    TextCache cache;
    platform::ui::Object owner("o");
    const TextStyle style{Face::Regular, 15, platform::ui::kBlack};
    const TextLayout* first = &cache.get(&owner, set_, "hello world", style, 0);
    // Copied out, because a later get for the same owner may change the layout that first points
    // to.
    const float natural = first->naturalWidth;
    // The wrap goes from none to one wider than the text. Neither breaks the line, so the same
    // entry must come back.
    EXPECT_EQ(&cache.get(&owner, set_, "hello world", style, natural + 50), first);
    EXPECT_EQ(cache.natural(&owner, set_, "hello world", style), natural);
    const TextLayout& wrapped = cache.get(&owner, set_, "hello world", style, natural / 2);
    EXPECT_EQ(wrapped.height, 2 * wrapped.lineHeight);
    // The owner is the same but the text is new, so the old layout must not be returned.
    EXPECT_EQ(cache.get(&owner, set_, "hello", style, 0).pieces[0].text, "hello");
}

TEST_F(TextLayoutTest, AWordThatFitsWithinAHairIsNeverCutAndALoneGlyphTakesOneLine) {
    // A width worked out as natural width plus padding minus padding lands a hair short.
    const float natural = lay("Memory", 0).naturalWidth;
    const TextLayout hair = lay("Memory", natural - kFitSlack / 2);
    EXPECT_EQ(hair.height, hair.lineHeight);
    EXPECT_EQ(hair.cutWords, 0);
    // A glyph wider than its line stays one line, with nothing after it on a second.
    const TextLayout plus = lay("+", 1);
    EXPECT_EQ(plus.height, plus.lineHeight);
    EXPECT_EQ(plus.pieces.size(), 1u);
    // A button's label keeps its words whole at any width; other text cuts what does not fit.
    TextLayout kept;
    layoutText(set_, "WireBuyer on", TextStyle{Face::Regular, 15, platform::ui::kBlack, false, true}, 20,
               kept);
    EXPECT_EQ(kept.cutWords, 0);
    EXPECT_EQ(kept.height, 2 * kept.lineHeight);
    EXPECT_GT(lay("WireBuyer", 20).cutWords, 0);
}

}  // namespace
}  // namespace app
