// The statistics history: its tiers, the fast step's sampling, and the history across a save and
// a load, including histories that are missing or unsound.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "common/GameFixture.h"
#include "core/Scenes.h"
#include "persist/PersistFixture.h"
#include "stats/History.h"

namespace {

using stats::History;
using stats::Series;
using stats::Tier;

stats::Values valuesOf(double v) {
    stats::Values values;
    values.fill(v);
    return values;
}

std::vector<uint32_t> timesOf(const Tier& t) {
    std::vector<uint32_t> times;
    for (size_t i = 0; i < t.size(); ++i) times.push_back(t.time(i));
    return times;
}

// [SECTION] tiers ---------------------------------------------------------------------------------

TEST(HistoryTier, ARingForgetsItsOldestAndKeepsItsStride) {
    Tier t(4, 2, false);
    for (uint32_t s = 1; s <= 12; ++s) t.offer(s, valuesOf(s));
    EXPECT_EQ(timesOf(t), (std::vector<uint32_t>{5, 7, 9, 11}));
    EXPECT_EQ(t.value(Series::Funds, 0), 5);
    EXPECT_EQ(t.value(Series::Funds, 3), 11);
    // A second already sampled, or one from before, is not taken.
    t.offer(11, valuesOf(-1));
    t.offer(3, valuesOf(-1));
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(t.value(Series::Clips, 3), 11);
}

TEST(HistoryTier, TheWholeGameHalvesKeepingItsFirstSample) {
    Tier t(8, 1, true);
    for (uint32_t s = 0; s < 8; ++s) t.offer(s, valuesOf(s * 10));
    EXPECT_EQ(t.stride(), 1u);
    t.offer(8, valuesOf(80));  // full: every other sample stays, and this one joins them
    EXPECT_EQ(t.stride(), 2u);
    EXPECT_EQ(timesOf(t), (std::vector<uint32_t>{0, 2, 4, 6, 8}));
    EXPECT_EQ(t.value(Series::Yomi, 4), 80);
    t.offer(9, valuesOf(90));  // too soon at the new stride
    EXPECT_EQ(t.size(), 5u);
    // A very long game stays in its room and still begins at its first second.
    for (uint32_t s = 10; s < 100000; ++s) t.offer(s, valuesOf(s));
    EXPECT_LE(t.size(), t.capacity());
    EXPECT_GE(t.size(), t.capacity() / 2);
    EXPECT_EQ(t.time(0), 0u);
    EXPECT_GT(t.time(t.size() - 1) + t.stride(), 99999u);
}

// [SECTION] sampling in the fast step --------------------------------------------------------------

class HistorySampling : public GameFixture {};

TEST_F(HistorySampling, OneSampleEachSecondOfGameTimeWithTheValuesOfThatStep) {
    const History& h = *g->statistics;
    const Tier& minute = h.tier(History::Range::LastTenMinutes);
    fast(1);  // the game's first second
    ASSERT_EQ(minute.size(), 1u);
    EXPECT_EQ(minute.time(0), 0u);
    g->funds = 7;
    fast(98);
    EXPECT_EQ(minute.size(), 1u);
    fast(1);
    ASSERT_EQ(minute.size(), 2u);
    EXPECT_EQ(minute.time(1), 1u);
    EXPECT_EQ(minute.value(Series::Funds, 1), 7);
    EXPECT_EQ(minute.value(Series::Clips, 1), g->clips);
    // Computing is not reached: its series are not numbers, and not saved.
    EXPECT_FALSE(h.reached(Series::Operations));
    EXPECT_TRUE(std::isnan(minute.value(Series::Operations, 1)));

    g->compFlag = 1;
    g->operations = 250;
    fast(100);
    ASSERT_EQ(minute.size(), 3u);
    EXPECT_EQ(minute.time(2), 2u);
    EXPECT_TRUE(h.reached(Series::Operations));
    EXPECT_TRUE(h.reached(Series::Trust));
    EXPECT_FALSE(h.reached(Series::Yomi));
    EXPECT_EQ(minute.value(Series::Trust, 2), g->trust);
    EXPECT_TRUE(std::isnan(minute.value(Series::Operations, 1)));

    // Ten minutes and more: each tier at its own pace, in its own room.
    fast(100 * 700);
    EXPECT_EQ(minute.size(), History::kMinuteSamples);
    EXPECT_EQ(minute.time(minute.size() - 1), 702u);
    const Tier& hour = h.tier(History::Range::LastHour);
    EXPECT_EQ(hour.time(1) - hour.time(0), History::kHourStride);
    EXPECT_EQ(h.tier(History::Range::WholeGame).size(), 703u);
}

TEST_F(HistorySampling, AReachedSeriesStaysReached) {
    g->strategyEngineFlag = 1;
    fast(100);
    g->strategyEngineFlag = 0;
    g->yomi = 12;
    fast(100);
    EXPECT_TRUE(g->statistics->reached(Series::Yomi));
    const Tier& minute = g->statistics->tier(History::Range::LastTenMinutes);
    EXPECT_EQ(minute.value(Series::Yomi, minute.size() - 1), 12);
}

// [SECTION] across a save and a load ---------------------------------------------------------------

class HistorySaved : public PersistFixture {
  protected:
    void reload() {
        engine->loadScene(kGameScene);
        engine->frame(0.0f);
        engine->startPending();
        g = GameController::game();
        ASSERT_NE(g, nullptr);
        saves = g->saveManager;
    }
    // A game of a quarter of an hour, with computing and the strategy engine part of the way.
    void play() {
        for (int s = 0; s < 900; ++s) {
            if (s == 120) g->compFlag = 1;
            if (s == 400) g->strategyEngineFlag = 1;
            g->funds += 1.25;
            g->yomi += 0.1;
            fast(100);
        }
    }
    const std::string key = SaveManager::GetHistorySaveKey(0);
};

TEST_F(HistorySaved, TheGraphsSurviveARestartBitForBit) {
    play();
    const History before = *g->statistics;
    ASSERT_TRUE(saves->SaveGame(0));
    openStore();  // a new store on the same file, as the next start has
    reload();
    EXPECT_TRUE(*g->statistics == before);
    EXPECT_EQ(g->statistics->reachedMask(), before.reachedMask());
    // The game goes on sampling where it stopped.
    const int64_t last = g->statistics->lastSecond();
    fast(100);
    EXPECT_EQ(g->statistics->lastSecond(), last + 1);
}

// A save writes the samples taken since the last one, and drops the rows of those the tiers let
// go; the rows it already wrote stay as they are.
TEST_F(HistorySaved, ASaveWritesOnlyTheNewSamples) {
    play();
    ASSERT_TRUE(saves->SaveGame(0));
    ASSERT_NE(prefs->rows(key), nullptr);
    const platform::PrefStore::Rows before = *prefs->rows(key);
    fast(100 * 3);
    ASSERT_TRUE(saves->SaveGame(0));
    const platform::PrefStore::Rows& after = *prefs->rows(key);
    size_t kept = 0, added = 0;
    for (const auto& [id, data] : after) {
        const auto it = before.find(id);
        if (it == before.end())
            ++added;
        else
            kept += it->second == data;  // the very row: not written again
    }
    // Three seconds in the last ten minutes and the whole game, none in the hour (a six-second
    // stride), and three gone from the full ten minutes.
    EXPECT_EQ(added, 6u);
    EXPECT_EQ(before.size() - kept, 3u) << "three samples let go; the description, unchanged, stays";
    EXPECT_FALSE(prefs->hasKey(key)) << "no record of the whole history";
}

// A save looks at the ends of the rows it wrote last; whatever happened since, the rows it leaves
// are the history, each sample once, and nothing else.
TEST_F(HistorySaved, TheRowsHoldTheHistoryAfterEverySave) {
    play();
    ASSERT_TRUE(saves->SaveGame(0));
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"a few seconds on", [&] { fast(100 * 3); }},
        {"the whole game halved", [&] { fast(100 * 200); }},
        {"a series reached",
         [&] {
             g->honor = 5;
             fast(100 * 2);
         }},
        {"the rows gone under the game",
         [&] {
             prefs->deleteRows(key);
             fast(100);
         }},
        {"more than ten minutes since", [&] { fast(100 * 700); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        change();
        ASSERT_TRUE(saves->SaveGame(0));
        const platform::PrefStore::Rows* rows = prefs->rows(key);
        ASSERT_NE(rows, nullptr);
        History read;
        EXPECT_EQ(read.readRows(*rows, UINT32_MAX), "");
        EXPECT_TRUE(read == *g->statistics);
        size_t samples = 1;  // and the description
        for (auto r : {History::Range::LastTenMinutes, History::Range::LastHour, History::Range::WholeGame})
            samples += g->statistics->tier(r).size();
        EXPECT_EQ(rows->size(), samples);
    }
    EXPECT_EQ(g->statistics->tier(History::Range::WholeGame).stride(), 2u) << "the game halved on the way";
}

// The graphs an older game kept as one record load, and the next save keeps them as rows.
TEST_F(HistorySaved, AHistoryKeptAsOneRecordLoadsAndIsKeptAsRowsFromThen) {
    play();
    const History before = *g->statistics;
    ASSERT_TRUE(saves->SaveGame(0));
    prefs->deleteRows(key);
    prefs->setString(key, before.toRecord());
    ASSERT_TRUE(prefs->save());
    openStore();
    reload();
    EXPECT_TRUE(*g->statistics == before);
    ASSERT_TRUE(saves->SaveGame(0));
    EXPECT_FALSE(prefs->hasKey(key));
    EXPECT_NE(prefs->rows(key), nullptr);
    openStore();
    reload();
    EXPECT_TRUE(*g->statistics == before);
}

TEST_F(HistorySaved, ASaveFromBeforeTheGraphsLoadsWithAnEmptyHistory) {
    play();
    ASSERT_TRUE(saves->SaveGame(0));
    const double clips = g->clips;
    prefs->deleteRows(key);
    reload();
    EXPECT_EQ(g->clips, clips);
    EXPECT_EQ(g->statistics->lastSecond(), -1);
    EXPECT_TRUE(saves->HasSavedGame(0));
}

TEST_F(HistorySaved, AResetForgetsTheHistory) {
    play();
    ASSERT_TRUE(saves->SaveGame(0));
    g->ConfirmReset();
    engine->frame(0.0f);
    engine->startPending();
    g = GameController::game();
    EXPECT_FALSE(prefs->hasKey(key));
    EXPECT_EQ(prefs->rows(key), nullptr);
    EXPECT_EQ(g->statistics->lastSecond(), -1);
}

// Rows that no history writes: each leaves the game loaded, its graphs empty, with a log line, and
// the next save leaves none of them behind.
TEST_F(HistorySaved, UnsoundRowsAreDroppedAndTheGameLoads) {
    play();
    // The rows of the game as each case begins.
    platform::PrefStore::Rows good;
    int64_t firstMinute = 0, lastMinute = 0, firstHour = 0;
    auto info = [](uint32_t format, uint32_t reached, uint32_t stride) {
        std::string bytes(12, '\0');
        for (int k = 0; k < 4; ++k) {
            bytes[size_t(k)] = char(format >> (8 * k));
            bytes[size_t(4 + k)] = char(reached >> (8 * k));
            bytes[size_t(8 + k)] = char(stride >> (8 * k));
        }
        return bytes;
    };
    const uint32_t reached = g->statistics->reachedMask();
    using Change = std::function<void()>;
    const std::vector<std::pair<std::string, Change>> cases = {
        {"no description", [&] { prefs->deleteRow(key, -1); }},
        {"a newer format", [&] { prefs->setRow(key, -1, info(2, reached, 1)); }},
        {"a series no game has", [&] { prefs->setRow(key, -1, info(1, reached | 1u << 20, 1)); }},
        {"a stride no game takes", [&] { prefs->setRow(key, -1, info(1, reached, 3)); }},
        {"a row of no tier", [&] { prefs->setRow(key, int64_t(7) << 32, std::string(104, '\0')); }},
        {"a sample cut short", [&] { prefs->setRow(key, firstMinute, "short"); }},
        {"a sample later than the game",
         [&] { prefs->setRow(key, lastMinute + 5000, *good.at(lastMinute)); }},
        {"samples closer than the hour's stride",
         [&] { prefs->setRow(key, firstHour + 1, *good.at(lastMinute)); }},
        {"a value of a series not reached",
         [&] {
             std::string row = *good.at(lastMinute);
             row.replace(8 * 12, 8, std::string(8, '\0'));  // honor, never reached here
             prefs->setRow(key, lastMinute, row);
         }},
    };
    const double clips = g->clips;
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(saves->SaveGame(0));
        good = *prefs->rows(key);
        firstMinute = good.upper_bound(-1)->first;
        lastMinute = std::prev(good.lower_bound(int64_t(1) << 32))->first;
        firstHour = good.lower_bound(int64_t(1) << 32)->first;
        change();
        logLines.clear();
        reload();
        EXPECT_EQ(g->clips, clips);
        EXPECT_EQ(g->statistics->lastSecond(), -1);
        bool said = false;
        for (const auto& [kind, line] : logLines)
            said |= kind == platform::LogKind::Error && line.find("Saved history HISTORY_0") == 0;
        EXPECT_TRUE(said);
        // The next save makes the rows those of the game's empty history, and the graphs that
        // follow survive a restart.
        ASSERT_TRUE(saves->SaveGame(0));
        reload();
        EXPECT_EQ(g->statistics->lastSecond(), -1);
        play();
        ASSERT_TRUE(saves->SaveGame(0));
        const int64_t last = g->statistics->lastSecond();
        reload();
        EXPECT_EQ(g->statistics->lastSecond(), last) << "no unsound row is left behind";
    }
}

// Each of these leaves the game loaded, its history empty, and says why in the process log.
TEST_F(HistorySaved, AnUnsoundHistoryIsDroppedAndTheGameLoads) {
    play();
    ASSERT_TRUE(saves->SaveGame(0));
    const std::string good = g->statistics->toRecord();
    const nlohmann::json j = nlohmann::json::parse(good);
    auto with = [&](auto change) {
        nlohmann::json copy = j;
        change(copy);
        return copy.dump();
    };
    const std::string b64Seconds = "AQAAAAIAAAA=";  // seconds 1 and 2
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not an object", "[1,2,3]"},
        {"empty", ""},
        {"newer format", with([](auto& c) { c["format"] = 2; })},
        {"no format", with([](auto& c) { c.erase("format"); })},
        {"format of the wrong type", with([](auto& c) { c["format"] = "1"; })},
        {"unknown series", with([](auto& c) { c["reached"].push_back("gold"); })},
        {"a reached series missing", with([](auto& c) { c["reached"].push_back("honor"); })},
        {"series not reached", with([](auto& c) { c["reached"].erase(c["reached"].size() - 1); })},
        {"bad base64", with([](auto& c) { c["minute"]["times"] = "!!!!"; })},
        {"times not whole seconds", with([](auto& c) { c["minute"]["times"] = "AQID"; })},
        {"wrong stride", with([](auto& c) { c["hour"]["stride"] = 5; })},
        {"stride not a power of two", with([](auto& c) { c["game"]["stride"] = 3; })},
        {"samples out of order", with([](auto& c) {
             c["minute"]["times"] = "AgAAAAEAAAA=";
             c["minute"]["series"] = nlohmann::json::array();
         })},
        {"fewer values than times", with([&](auto& c) { c["minute"]["times"] = b64Seconds; })},
        {"later than the game", with([](auto& c) { c["minute"]["times"] = "/////w=="; })},
        {"more samples than room", with([](auto& c) {
             std::string many;
             for (int i = 0; i < 700; ++i) many += "AAAA";
             c["minute"]["times"] = many;
         })},
        {"huge", std::string(History::kMaxRecordBytes + 1, ' ')},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']')},
    };
    const double clips = g->clips;
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(saves->SaveGame(0));
        prefs->setString(key, text);  // one record, as an older game kept the graphs
        logLines.clear();
        reload();
        EXPECT_EQ(g->clips, clips);
        EXPECT_EQ(g->statistics->lastSecond(), -1);
        EXPECT_EQ(g->statistics->reachedMask(), 0u);
        bool said = false;
        for (const auto& [kind, line] : logLines)
            said |= kind == platform::LogKind::Error && line.find("Saved history HISTORY_0") == 0;
        EXPECT_TRUE(said);
        EXPECT_TRUE(saves->HasSavedGame(0));
    }
}

}  // namespace
