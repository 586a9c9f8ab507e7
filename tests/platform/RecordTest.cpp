/*
 * Checks that records survive being written as JSON text and read back, and pins the exact text
 * and error messages. Every record type here names its fields in visitFields, passing a name and a
 * reference for each to a visitor, so one list serves both writing and reading. Most tests fill a
 * record, write it, read the text into another and compare the two. The rest feed hand-written
 * JSON to the readers, or bad bytes to the writer. Reading is held to two rules throughout:
 * members missing from the text keep their old values, and a failed read leaves the target as it
 * was.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <random>

#include "platform/BitCast.h"
#include "platform/Record.h"

namespace record = platform::record;

namespace {

// One vector per scalar type, so that a single write and a single read carry every value of the
// bit-for-bit test.
struct Batch {
    std::vector<double> doubles;
    std::vector<float> floats;
    std::vector<int32_t> ints;
    std::vector<bool> bools;
    std::vector<std::string> strings;
    template <class V>
    void visitFields(V& v) {
        v("doubles", doubles);
        v("floats", floats);
        v("ints", ints);
        v("bools", bools);
        v("strings", strings);
    }
};

// Used alone for the string tests, nested in Market as a single record, and repeated there as list
// elements.
struct Stock {
    std::string symbol;
    double price = 0;
    int32_t shares = 0;
    template <class V>
    void visitFields(V& v) {
        v("symbol", symbol);
        v("price", price);
        v("shares", shares);
    }
};

// Two members of a market.
struct MarketPart {
    // Neither default occurs in the texts the test reads, so a member still at -1 shows that
    // nothing was stored in it.
    double funds = -1;
    int32_t day = -1;
    template <class V>
    void visitFields(V& v) {
        v("funds", funds);
        v("day", day);
    }
};

// Covers the shapes a field can take here: scalars, a nested record, a list of records, a
// fixed-size array and a list of lists.
struct Market {
    double funds = 0;
    float risk = 0;
    int32_t day = 0;
    bool open = false;
    std::string name;
    Stock featured;
    std::vector<Stock> stocks;
    std::array<std::string, 3> tags;
    std::vector<std::vector<int32_t>> history;
    template <class V>
    void visitFields(V& v) {
        v("funds", funds);
        v("risk", risk);
        v("day", day);
        v("open", open);
        v("name", name);
        v("featured", featured);
        v("stocks", stocks);
        v("tags", tags);
        v("history", history);
    }
};

Market sampleMarket() {
    Market m;
    m.funds = 1234.5;
    m.risk = 0.25f;
    m.day = -17;
    m.open = true;
    m.name = "Orvandel \"Exchange\"";
    m.featured = {"CLIP", 3.75, 12};
    // The prices include a negative zero, whose sign is easily lost, and 1e300, which fits a
    // double but would overflow a float.
    m.stocks = {{"AAA", 1.5, 1}, {"BBB", -0.0, 2}, {"CCC", 1e300, 3}};
    m.tags = {"one", "two", "three"};
    // The empty inner list has to come back as an empty list in the same place, not vanish.
    m.history = {{1, 2}, {}, {3}};
    return m;
}

// Any two NaNs count as equal, since the text says only "NaN" and cannot carry a sign or payload.
// Everything else must match bit for bit, which tells 0.0 from -0.0 where == would not.
bool sameBits(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) ||
           platform::bitCast<uint64_t>(a) == platform::bitCast<uint64_t>(b);
}
bool sameBits(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) ||
           platform::bitCast<uint32_t>(a) == platform::bitCast<uint32_t>(b);
}

// Random valid UTF-8, heavy on the characters JSON has to escape.
std::string randomText(std::mt19937_64& rng) {
    std::string out;
    // Counts code points, 0 to 15 of them, so the result may be empty or as long as 60 bytes.
    const int length = static_cast<int>(rng() % 16);
    for (int i = 0; i < length; ++i) {
        uint32_t cp = 0;
        switch (rng() % 4) {
            case 0:
                cp = static_cast<uint32_t>(rng() % 0x80);
                break;
            case 1:
                // The literal holds exactly eight characters, so the index never reaches its
                // terminating NUL.
                cp = "\"\\/\b\f\n\r\t"[rng() % 8];
                break;
            case 2:
                // Gives U+0080 to U+D7FF. The default case resumes at U+E000, so the surrogates
                // between them, which valid UTF-8 may not contain, are never produced.
                cp = 0x80 + static_cast<uint32_t>(rng() % (0xD800 - 0x80));
                break;
            default:
                cp = 0xE000 + static_cast<uint32_t>(rng() % (0x110000 - 0xE000));
                break;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // The lead byte takes the top four bits and the two others six bits each: U+20AC
            // becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

TEST(RecordTest, ScalarsRoundTripBitForBit) {
    constexpr int kCount = 100000;
    // A fixed seed makes each run produce the same values, so a reported index can be looked at
    // again.
    std::mt19937_64 rng(0x0DDBA11);
    Batch written;
    // Values at the edges of the format: both zeros, the smallest and largest subnormals, and the
    // normal limits. 9007199254740993 is 2^53 + 1, which no double holds, so the literal itself
    // rounds to 9007199254740992. The last value is 2^64, one more than the largest unsigned
    // 64-bit integer.
    written.doubles = {std::numeric_limits<double>::quiet_NaN(),
                       -std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(),
                       0.0,
                       -0.0,
                       std::numeric_limits<double>::denorm_min(),
                       -std::numeric_limits<double>::denorm_min(),
                       std::nextafter(DBL_MIN, 0.0),
                       DBL_MIN,
                       DBL_MAX,
                       -DBL_MAX,
                       DBL_EPSILON,
                       0.1,
                       3.0,
                       1e20,
                       9007199254740993.0,
                       18446744073709551616.0};
    written.floats = {std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(),
                      0.0f,
                      -0.0f,
                      std::numeric_limits<float>::denorm_min(),
                      FLT_MIN,
                      FLT_MAX,
                      -FLT_MAX,
                      FLT_EPSILON,
                      0.1f};
    written.ints = {INT32_MIN, INT32_MAX, 0, -1, 1};
    written.bools = {true, false};
    // The explicit length of 8 keeps the text after the NUL; built from the bare literal, the
    // string would end at "nul".
    written.strings = {"", std::string("nul\0byte", 8), "\x7F", "\xF0\x9F\x93\x8E"};
    for (int i = 0; i < kCount; ++i) {
        // Random bit patterns rather than random values reach all exponents evenly. About one
        // double in 2048 has the exponent of NaN or infinity, roughly 49 of the 100000, and about
        // one float in 256.
        written.doubles.push_back(platform::bitCast<double>(rng()));
        written.floats.push_back(platform::bitCast<float>(static_cast<uint32_t>(rng())));
        written.ints.push_back(static_cast<int32_t>(static_cast<uint32_t>(rng())));
        written.bools.push_back(rng() & 1);
        written.strings.push_back(randomText(rng));
    }

    Batch read;
    const std::string text = record::write(written);
    // Numbers in the trees compare by value, so a lost minus on zero would pass here; the sameBits
    // loops below catch it.
    EXPECT_EQ(nlohmann::json::parse(text), record::toJson(written)) << "the text and the tree agree";
    const auto result = record::read(text, read);
    ASSERT_TRUE(result) << result.error;
    // The loops index both vectors by the written size, so a shorter result must stop the test
    // here.
    ASSERT_EQ(read.doubles.size(), written.doubles.size());
    ASSERT_EQ(read.floats.size(), written.floats.size());
    int badDoubles = 0, badFloats = 0;
    for (size_t i = 0; i < written.doubles.size(); ++i) {
        // The counter moves only on a mismatch, and only the first five are reported, so a broken
        // conversion does not flood the log with thousands of failures.
        if (!sameBits(read.doubles[i], written.doubles[i]) && badDoubles++ < 5) {
            ADD_FAILURE() << "double " << i << ": wrote " << std::hexfloat << written.doubles[i] << ", read "
                          << read.doubles[i];
        }
    }
    for (size_t i = 0; i < written.floats.size(); ++i) {
        if (!sameBits(read.floats[i], written.floats[i]) && badFloats++ < 5) {
            ADD_FAILURE() << "float " << i << ": wrote " << std::hexfloat << written.floats[i] << ", read "
                          << read.floats[i];
        }
    }
    EXPECT_EQ(read.ints, written.ints);
    EXPECT_EQ(read.bools, written.bools);
    EXPECT_EQ(read.strings, written.strings);
}

struct Chip {
    double waveSeed = 0;
    double value = 0;
    bool active = false;
    float gain = 0;
    template <class V>
    void visitFields(V& v) {
        // The order of these calls fixes the order of the members in the expected texts below.
        v("waveSeed", waveSeed);
        v("value", value);
        v("active", active);
        v("gain", gain);
    }
};

TEST(RecordTest, WritesOneMemberPerFieldAndNonFiniteNumbersAsStrings) {
    // The gain shows that a float is written with the digits of the double equal to it: 0.1f gives
    // 0.10000000149011612, not 0.1.
    const Chip nan{std::numeric_limits<double>::quiet_NaN(), -0.0, true, 0.1f};
    // Members in visiting order.
    EXPECT_EQ(record::write(nan),
              R"({"waveSeed":"NaN","value":-0.0,"active":true,"gain":0.10000000149011612})");
    const Chip infinite{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                        false, -std::numeric_limits<float>::infinity()};
    EXPECT_EQ(record::write(infinite),
              R"({"waveSeed":"Infinity","value":"-Infinity","active":false,"gain":"-Infinity"})");
    // Whole numbers in floating fields keep a ".0" and are spelled out without an exponent. 1e20f
    // prints as 100000002004087734272.0 because that is the float nearest to 1e20.
    const Chip whole{3, 9007199254740992.0, false, 1e20f};
    EXPECT_EQ(record::write(whole),
              R"({"waveSeed":3.0,"value":9007199254740992.0,"active":false,"gain":100000002004087734272.0})");
}

// A few members read from a whole record agree with reading them with read, whatever the text.
TEST(RecordTest, APartOfARecordReadsAsTheWholeWould) {
    Market market;
    market.funds = 1234.5;
    market.day = 17;
    // The long name and the 40 stocks put a lot of text after funds and day, which readPart still
    // has to judge: with only the last brace missing, it must fail just as read does.
    market.name = std::string(3000, 'n');
    market.featured = {"FEAT", 9.5, 3};
    market.stocks.assign(40, {"ABC", 1.25, 7});
    const std::string whole = record::write(market);
    const std::string cases[] = {
        whole,
        whole.substr(0, whole.size() - 1),              // cut short, past the members read
        R"({"funds":"lots","day":3})",                  // a member read of the wrong type
        R"({"featured":{"funds":5,"day":4},"day":2})",  // only the top level's count
        R"({"day":2,"day":5,"funds":"NaN"})",           // twice, and a number as text
        R"([1,2])",
    };
    for (const std::string& text : cases) {
        // Both start afresh for each text, so values from one case cannot hide a missed read in
        // the next.
        MarketPart part, asRead;
        const bool read = bool(record::read(text, asRead));
        EXPECT_EQ(bool(record::readPart(text, part)), read) << text.substr(0, 60);
        // One case stores NaN in funds, and NaN never equals itself under EXPECT_EQ.
        EXPECT_TRUE(sameBits(part.funds, asRead.funds)) << text.substr(0, 60);
        EXPECT_EQ(part.day, asRead.day) << text.substr(0, 60);
    }
    // The loop proves only that the two readers agree, which they would also do if both failed.
    // This checks real values.
    MarketPart part;
    ASSERT_TRUE(record::readPart(whole, part));
    EXPECT_EQ(part.funds, 1234.5);
    EXPECT_EQ(part.day, 17);
}

TEST(RecordTest, StringsAreEscapedAndBadBytesReplaced) {
    struct Case {
        std::string text;
        const char* json;
    };
    // A sequence that is valid so far but cut short becomes one U+FFFD: E2 82 before "x" gives
    // one. Bytes that cannot form a valid sequence get one each: C0 80 gives two, ED A0 80 three
    // and F4 90 80 80 four. Some literals are split because a hex escape takes in every hex digit
    // after it, so "\xFFb" would be read as a single escape.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"quote \" back \\ slash /", R"("quote \" back \\ slash /")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f\x7f\0", 4), "\"\\u0001\\u001f\x7f\\u0000\""},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\x8E", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x93\x8E\""},  // valid, kept
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},                                                       // a byte never used
        {"\xC0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
        {"\xE2\x82"
         "x",
         "\"\xEF\xBF\xBD"
         "x\""},                                                                       // cut short
        {"end\xF0\x9F\x93", "\"end\xEF\xBF\xBD\""},                                    // cut short at the end
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        Stock stock{c.text, 0, 0};
        const std::string text = record::write(stock);
        EXPECT_EQ(text, std::string(R"({"symbol":)") + c.json + R"(,"price":0.0,"shares":0})") << c.json;
        Stock read;
        EXPECT_TRUE(record::read(text, read)) << c.json;  // always valid JSON
    }
}

// Long texts are looked at eight bytes at a time: a byte that needs escaping, or one beside those
// that do, is written the same wherever it falls in a word.
TEST(RecordTest, EveryByteOfALongTextIsWrittenAsItsOwn) {
    struct Case {
        std::string bytes;
        std::string json;
    };
    // The plain characters are the neighbours of the escaped ones: space follows 0x1F, "!" and "#"
    // surround the quote, and "[" and "]" surround the backslash. An off-by-one in a range or word
    // test would show on them.
    const Case cases[] = {
        {"\"", "\\\""},
        {"\\", "\\\\"},
        {"\x01", "\\u0001"},
        {"\x1f", "\\u001f"},
        {"\n", "\\n"},
        {" ", " "},
        {"!", "!"},
        {"#", "#"},
        {"[", "["},
        {"]", "]"},
        {"\x7f", "\x7f"},
        {"\xC3\xA9", "\xC3\xA9"},
        {"\xFF", "\xEF\xBF\xBD"},
        {std::string(1, '\0'), "\\u0000"},
    };
    for (const Case& c : cases) {
        // Offsets 0 to 16 put the bytes at each place in an eight-byte word at least twice, in the
        // first word, the second and at the start of the third.
        for (size_t at = 0; at < 17; ++at) {
            // The padding always adds up to 23, so a one-byte case makes 24 bytes, exactly three
            // words, and at least seven bytes follow the tested ones.
            const std::string before(at, 'a'), after(23 - at, 'z');
            Stock stock{before + c.bytes + after, 0, 0};
            EXPECT_EQ(record::write(stock),
                      R"({"symbol":")" + before + c.json + after + R"(","price":0.0,"shares":0})")
                << c.json << " at " << at;
        }
    }
}

TEST(RecordTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    const std::string badBytes = std::string("bad\xFF\xFE") + "bytes";
    Stock stock{badBytes, 1, 2};
    std::string text;
    // nlohmann::json by default throws when it dumps a string that is not UTF-8, so the writer
    // must deal with bad bytes itself. The text is declared outside because the macro runs its
    // statement in a scope of its own.
    ASSERT_NO_THROW(text = record::write(stock));
    Stock read;
    ASSERT_TRUE(record::read(text, read));
    // The two bad bytes come back as two replacement characters: the original bytes are lost, but
    // the rest of the string and the next field survive.
    EXPECT_EQ(read.symbol,
              "bad\xEF\xBF\xBD\xEF\xBF\xBD"
              "bytes");
    EXPECT_EQ(read.shares, 2);
}

TEST(RecordTest, NestedRecordsAndVectorsOfRecordsRoundTrip) {
    Market written = sampleMarket();
    Market read;
    const auto result = record::read(record::write(written), read);
    ASSERT_TRUE(result) << result.error;
    // Comparing trees covers every visited field at once. The checks after it look at the members
    // directly, since a field dropped by toJson would be missing from both trees.
    EXPECT_EQ(record::toJson(read), record::toJson(written));
    ASSERT_EQ(read.stocks.size(), 3u);
    EXPECT_EQ(read.stocks[2].symbol, "CCC");
    EXPECT_EQ(read.featured.shares, 12);
    EXPECT_EQ(read.history, written.history);
    EXPECT_EQ(read.tags, written.tags);
}

TEST(RecordTest, ReadingOverARecordKeepsAbsentFieldsAndReplacesLists) {
    Market target = sampleMarket();
    // A nested record is merged: featured gets a new price and keeps its symbol. A list is
    // replaced: three stocks become one, built from defaults, so its symbol is empty and not
    // "AAA". A fixed array takes what is given and clears the rest. An unknown member is skipped,
    // whatever is nested in it.
    const auto result =
        record::read(R"({"day": 9, "unknownMember": [1, {"x": null}], "featured": {"price": 2.5},
                                        "stocks": [{"price": 7}], "tags": ["only"]})",
                     target);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(target.day, 9);
    EXPECT_EQ(target.funds, 1234.5);
    EXPECT_EQ(target.name, "Orvandel \"Exchange\"");
    EXPECT_EQ(target.featured.symbol, "CLIP");
    EXPECT_EQ(target.featured.price, 2.5);
    ASSERT_EQ(target.stocks.size(), 1u);
    EXPECT_EQ(target.stocks[0].symbol, "") << "list elements read over a fresh element";
    EXPECT_EQ(target.stocks[0].price, 7.0);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // template and the braces.
    EXPECT_EQ(target.tags, (std::array<std::string, 3>{"only", "", ""}));
    EXPECT_EQ(target.history, sampleMarket().history);
}

TEST(RecordTest, NumbersAcceptedInEveryJsonForm) {
    Market m;
    // An integer is accepted for a floating field, and 7.0 for an integer field because its
    // fraction is zero; 1.5 is refused in the next test.
    ASSERT_TRUE(record::read(R"({"funds": 3, "risk": 2, "day": 7.0})", m));
    EXPECT_EQ(m.funds, 3.0);
    EXPECT_EQ(m.risk, 2.0f);
    EXPECT_EQ(m.day, 7);
    // 2^64 - 1 does not fit a double exactly, so it rounds to 2^64, as does the literal it is
    // compared with.
    ASSERT_TRUE(record::read(R"({"funds": 18446744073709551615, "day": -2147483648})", m));
    EXPECT_EQ(m.funds, 18446744073709551615.0);
    EXPECT_EQ(m.day, INT32_MIN);
    ASSERT_TRUE(record::read(R"({"funds": "-Infinity", "risk": "NaN", "day": 2147483647})", m));
    EXPECT_EQ(m.funds, -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(m.risk));
    EXPECT_EQ(m.day, INT32_MAX);
}

TEST(RecordTest, BadInputChangesNothingAndNamesTheMember) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each error is a fragment to be found in the message. Paths join nested members with dots and
    // count list elements from zero, so the "x" in [[1], [2, "x"]] is history[1][1]. Limits are
    // tried one step outside: 2147483648 is INT32_MAX + 1. 1e10 has no fraction, so it fails on
    // range instead. In the last case several good members come before the bad one, and none of
    // them may be kept.
    const Case cases[] = {
        {R"({"funds": 1,)", "invalid JSON"},
        {"", "invalid JSON"},
        {"[1, 2]", "top level"},
        {R"("text")", "top level"},
        {"null", "top level"},
        {R"({"funds": "lots"})", "funds: expected a number"},
        {R"({"funds": null})", "funds: expected a number"},
        {R"({"funds": "nan"})", "funds: expected a number"},
        {R"({"risk": 1e300})", "risk: number out of range for a float"},
        {R"({"day": 1.5})", "day: expected an integer, got a fraction"},
        {R"({"day": 2147483648})", "day: integer out of range"},
        {R"({"day": -2147483649})", "day: integer out of range"},
        {R"({"day": 1e10})", "day: integer out of range"},
        {R"({"day": true})", "day: expected an integer"},
        {R"({"open": 1})", "open: expected true or false"},
        {R"({"name": 5})", "name: expected a string"},
        {R"({"featured": []})", "featured: expected an object"},
        {R"({"featured": {"symbol": "OK", "price": "x"}})", "featured.price: expected a number"},
        {R"({"stocks": {}})", "stocks: expected an array"},
        {R"({"tags": ["a", "b", "c", "d"]})", "tags: expected at most 3 elements"},
        {R"({"tags": ["a", 1]})", "tags[1]: expected a string"},
        {R"({"history": [[1], [2, "x"]]})", "history[1][1]: expected an integer"},
        {R"({"funds": 5, "name": "changed", "featured": {"price": 1},
             "stocks": [{"price": 1}, {"price": 2}, {"symbol": "Z", "price": true}], "tags": ["new"]})",
         "stocks[2].price: expected a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Market target = sampleMarket();
        // The written text stands in for the whole record, so one comparison after the read shows
        // a change in any visited field.
        const std::string before = record::write(target);
        const auto result = record::read(c.json, target);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(static_cast<bool>(result));
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_EQ(record::write(target), before);
    }
}

TEST(RecordTest, ReadJsonRejectsANonObjectWithoutThrowing) {
    Market target = sampleMarket();
    const std::string before = record::write(target);
    // Stands for an array, a number and null, as a default-constructed json is null. An exception
    // from readJson would fail the test, and the one target is shared, so the final comparison
    // covers all three calls.
    for (const auto& j : {nlohmann::json::array({1}), nlohmann::json(3.5), nlohmann::json()}) {
        const auto result = record::readJson(j, target);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("top level"), std::string::npos) << result.error;
    }
    EXPECT_EQ(record::write(target), before);
}

}  // namespace
