// The notations the player may choose for the big counters: each one's short form, that only
// the counters' texts follow the choice (the string forms, and everything below a million, stay
// the game's own), and that a counter written before the choice reads in the new form.
#include <gtest/gtest.h>

#include "format/Notation.h"
#include "format/NumberFormat.h"
#include "platform/ui/Text.h"

namespace format {
namespace {

// The choice is the front end's; every test leaves it as it found it.
struct InNotation {
    explicit InNotation(Notation n) { setNotation(n); }
    ~InNotation() { setNotation(Notation::Game); }
};

TEST(Notation, EachNotationsShortForm) {
    struct Case {
        double value;
        const char *game, *scientific, *engineering, *letters;
    };
    const Case cases[] = {
        {4.5853e41, "458.53 duodecillion", "4.59e41", "458.53e39", "458.53 Dd"},
        {1500, "1.50 thousand", "1.50e3", "1.50e3", "1.50 K"},
        {2.5e7, "25.00 million", "2.50e7", "25.00e6", "25.00 M"},
        {999999.5, "1.00 million", "1.00e6", "1.00e6", "1.00 M"},  // rounding carries over
        {999, "999", "999", "999", "999"},
        {-2.5e7, "-25,000,000", "-2.50e7", "-25.00e6", "-25.00 M"},
        {1e60, "1,000,000,000.00 sexdecillion", "1.00e60", "1.00e60", "1,000,000,000.00 Sxd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(shortForm(c.value, Notation::Game), c.game);
        EXPECT_EQ(shortForm(c.value, Notation::Scientific), c.scientific);
        EXPECT_EQ(shortForm(c.value, Notation::Engineering), c.engineering);
        EXPECT_EQ(shortForm(c.value, Notation::Letters), c.letters);
    }
    for (Notation n : {Notation::Game, Notation::Scientific, Notation::Engineering, Notation::Letters})
        EXPECT_EQ(notationNamed(notationName(n)), n);
    EXPECT_FALSE(notationNamed("roman").has_value());
}

TEST(Notation, OnlyTheCountersFollowTheChoiceAndTheyFollowItAtOnce) {
    platform::ui::Text clips, money, small;
    clips.setNumber(appendWithCommas, 4.5853e41, 0, "Clips: ");
    money.setNumber(appendWithCommas, 12345678.9, 2, "$");
    small.setNumber(appendWithCommas, 999999, 0);
    ASSERT_EQ(clips.str(), "Clips: 458,530,000,000,000,000,000,000,000,000,000,000,000,000");
    {
        InNotation scientific(Notation::Scientific);
        EXPECT_EQ(clips.str(), "Clips: 4.59e41");  // written before the choice, read after it
        EXPECT_EQ(money.str(), "$1.23e7");
        EXPECT_EQ(small.str(), "999,999");  // below a million the digits are short enough
        std::string cruncher;
        appendCruncher(cruncher, 2.5e7, 2);
        EXPECT_EQ(cruncher, "2.50e7");
        // The game's own texts (the log's messages, the console's answers) are not counters.
        EXPECT_EQ(numberCruncher(2.5e7, 2), "25.00 million");
        EXPECT_EQ(formatWithCommas(12345678.9, 2), "12,345,678.90");
    }
    EXPECT_EQ(clips.str(), "Clips: 458,530,000,000,000,000,000,000,000,000,000,000,000,000");
    EXPECT_EQ(money.str(), "$12,345,678.90");
}

}  // namespace
}  // namespace format
