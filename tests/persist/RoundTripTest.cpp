// A randomized game goes the whole way: state, records, the store's file on disk, a new store on
// that file, and scratch copies read from it. Every saved field must come back bit for bit; a
// value that is not a number must come back not a number.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <map>
#include <random>

#include "PersistFixture.h"
#include "platform/BitCast.h"
#include "platform/Record.h"
#include "space/CombatManager.h"

namespace {

template <class T>
concept Record = requires(T& t, platform::record::detail::AnyFieldVisitor& v) {
    t.visitFields(v);
};

// Random valid UTF-8 with the characters JSON must escape.
std::string randomText(std::mt19937_64& rng) {
    static const char* pieces[] = {"\"",
                                   "\\",
                                   "/",
                                   "\b",
                                   "\f",
                                   "\n",
                                   "\r",
                                   "\t",
                                   "\x01",
                                   "a",
                                   "Z",
                                   " ",
                                   "\xC3\xA9",
                                   "\xE2\x82\xAC",
                                   "\xF0\x9F\x93\x8E",
                                   "\xEF\xBF\xBF",
                                   "{}",
                                   "0"};
    std::string out;
    const size_t length = rng() % 12;
    for (size_t i = 0; i < length; ++i) out += pieces[rng() % std::size(pieces)];
    return out;
}

double randomDouble(std::mt19937_64& rng) {
    static const double special[] = {std::numeric_limits<double>::quiet_NaN(),
                                     -std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     0.0,
                                     -0.0,
                                     std::numeric_limits<double>::denorm_min(),
                                     -std::nextafter(DBL_MIN, 0.0),
                                     DBL_MAX,
                                     -DBL_MAX,
                                     1,
                                     0.1,
                                     9007199254740993.0};
    if (rng() % 3 == 0) return special[rng() % std::size(special)];
    return platform::bitCast<double>(rng());
}

float randomFloat(std::mt19937_64& rng) {
    static const float special[] = {std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    -0.0f,
                                    FLT_MAX,
                                    std::numeric_limits<float>::denorm_min(),
                                    0.01f};
    if (rng() % 3 == 0) return special[rng() % std::size(special)];
    float f = platform::bitCast<float>(uint32_t(rng()));
    // Widening quiets a signalling NaN, so the record keeps float NaNs only as quiet ones.
    if (std::isnan(f)) f = std::numeric_limits<float>::quiet_NaN();
    return f;
}

// Gives every saved field a random value, lists a random length.
struct Randomizer {
    std::mt19937_64& rng;
    void operator()(std::string_view, double& v) { v = randomDouble(rng); }
    void operator()(std::string_view, float& v) { v = randomFloat(rng); }
    void operator()(std::string_view, int32_t& v) { v = int32_t(uint32_t(rng())); }
    void operator()(std::string_view, bool& v) { v = rng() & 1; }
    void operator()(std::string_view, std::string& v) { v = randomText(rng); }
    template <class T>
    void operator()(std::string_view name, std::vector<T>& v) {
        v.resize(rng() % 14);
        for (auto& item : v) (*this)(name, item);
    }
    template <Record R>
    void operator()(std::string_view, R& r) {
        r.visitFields(*this);
    }
};

// Every saved field as text: exact bits, or "NaN".
struct Fingerprint {
    std::map<std::string, std::string> fields;
    std::string prefix;

    static std::string bits(uint64_t b) {
        char text[20];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(b));
        return text;
    }
    void put(std::string_view name, std::string value) {
        fields[prefix + std::string(name)] = std::move(value);
    }
    void operator()(std::string_view n, double& v) {
        put(n, std::isnan(v) ? "NaN" : bits(platform::bitCast<uint64_t>(v)));
    }
    void operator()(std::string_view n, float& v) {
        put(n, std::isnan(v) ? "NaN" : bits(platform::bitCast<uint32_t>(v)));
    }
    void operator()(std::string_view n, int32_t& v) { put(n, std::to_string(v)); }
    void operator()(std::string_view n, bool& v) { put(n, v ? "true" : "false"); }
    void operator()(std::string_view n, std::string& v) { put(n, "\"" + v + "\""); }
    template <class T>
    void operator()(std::string_view n, std::vector<T>& v) {
        put(std::string(n) + ".size", std::to_string(v.size()));
        for (size_t i = 0; i < v.size(); ++i) (*this)(std::string(n) + "[" + std::to_string(i) + "]", v[i]);
    }
    template <Record R>
    void operator()(std::string_view n, R& r) {
        Fingerprint inner{{}, prefix + std::string(n) + "."};
        r.visitFields(inner);
        fields.merge(inner.fields);
    }
};

template <class R>
std::map<std::string, std::string> fingerprint(R& record) {
    Fingerprint f;
    record.visitFields(f);
    return f.fields;
}

// The names of the fields that differ, so a failure reads as a short list.
std::vector<std::string> differences(const std::map<std::string, std::string>& expected,
                                     const std::map<std::string, std::string>& found) {
    std::vector<std::string> out;
    for (const auto& [name, value] : expected) {
        const auto it = found.find(name);
        if (it == found.end())
            out.push_back(name + " missing");
        else if (it->second != value)
            out.push_back(name + ": wrote " + value + ", read " + it->second);
    }
    for (const auto& [name, value] : found)
        if (!expected.count(name)) out.push_back(name + " extra");
    return out;
}

using RoundTrip = PersistFixture;

TEST_F(RoundTrip, EverySavedFieldComesBackFromDiskBitForBit) {
    ASSERT_TRUE(saves->SaveGame(0));  // the screen and project records, which stay
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937_64 rng(seed);
        Randomizer randomize{rng};
        g->visitFields(randomize);
        // The game screen's one combat manager, which the save manager writes.
        ASSERT_NE(g->combat, nullptr);
        ASSERT_EQ(saves->combat, g->combat);
        CombatManager& combat = *g->combat;
        combat.visitFields(randomize);
        ASSERT_FALSE(g->qChips.empty() && g->stocks.empty() && seed == 1) << "lists must be exercised";

        // A save refuses values no game makes; the records are written here as a save writes them.
        EXPECT_FALSE(saves->SaveGame(0));
        prefs->setString("GAMECONTROLLER_0", platform::record::write(*g));
        prefs->setString("COMBAT_0", platform::record::write(combat));
        ASSERT_TRUE(prefs->save());
        openStore();  // a new store reads the file
        ASSERT_TRUE(saves->HasSavedGame(0));

        GameController scratch(*engine, true);
        const auto read = platform::record::read(prefs->getString("GAMECONTROLLER_0"), scratch);
        ASSERT_TRUE(read) << read.error;
        EXPECT_GT(fingerprint(*g).size(), 300u);  // every saved field of the table is compared
        EXPECT_EQ(differences(fingerprint(*g), fingerprint(scratch)), std::vector<std::string>{});

        CombatManager combatRead(*engine, true);
        combatRead.battleNumbers.clear();
        const auto readCombat = platform::record::read(prefs->getString("COMBAT_0"), combatRead);
        ASSERT_TRUE(readCombat) << readCombat.error;
        EXPECT_EQ(differences(fingerprint(combat), fingerprint(combatRead)), std::vector<std::string>{});

        // The save manager's own reading gives the same; it then refuses values no game makes.
        EXPECT_NE(saves->CheckSlot(0).problem.find("holds what no game makes"), std::string::npos);
        EXPECT_EQ(differences(fingerprint(*g), fingerprint(*saves->gcCopy)), std::vector<std::string>{});
        EXPECT_EQ(differences(fingerprint(combat), fingerprint(*saves->cCopy)), std::vector<std::string>{});
    }
}

}  // namespace
