#pragma once
// The game's history for the statistics graphs: once per second of game time the main values are
// sampled into fixed buffers, so a long game costs no allocation and bounded memory.
//
// Three tiers: the last ten minutes, one sample a second; the last hour, one every six seconds;
// and the whole game, which starts at one a second and, each time it is full, keeps every other
// sample and takes them half as often.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PrefStore.h"

class GameController;

namespace stats {

enum class Series : int {
    Clips,
    ClipsPerSecond,
    Funds,
    Operations,
    Creativity,
    Yomi,
    Trust,
    Matter,
    Power,
    Drones,
    Probes,
    Drifters,
    Honor,
};
inline constexpr int kSeriesCount = 13;

struct SeriesInfo {
    std::string_view key;    // its name in the saved history
    std::string_view title;  // the heading of its graph
    std::string_view unit;   // "$" before money; empty for counts
};
const SeriesInfo& info(Series s);
inline constexpr Series series(int i) {
    return Series(i);
}

using Values = std::array<double, kSeriesCount>;

// One tier: samples oldest first, at least `stride` seconds apart, in room fixed at its making.
class Tier {
  public:
    // A tier that keepsWhole never forgets its first sample: when full it keeps every other
    // sample and doubles its stride.
    Tier(size_t capacity, uint32_t stride, bool keepsWhole);

    size_t size() const { return size_; }
    size_t capacity() const { return times_.size(); }
    uint32_t stride() const { return stride_; }
    bool keepsWhole() const { return whole_; }
    // Sample i, 0 the oldest: its second of game time and its values.
    uint32_t time(size_t i) const { return times_[slot(i)]; }
    double value(Series s, size_t i) const { return values_[size_t(s) * capacity() + slot(i)]; }

    // The times, or one series' values, oldest first, into room for size() of them.
    void copyTimes(uint32_t* out) const;
    void copyValues(Series s, double* out) const;

    // Takes the sample unless the last one is less than a stride before it.
    void offer(uint32_t second, const Values& values);
    void clear();

    // For reading a saved tier: the samples given oldest first replace these.
    void assign(uint32_t stride, const std::vector<uint32_t>& times, const std::vector<Values>& values);
    bool operator==(const Tier& other) const;

  private:
    size_t slot(size_t i) const { return (head_ + i) % capacity(); }
    void halve();

    std::vector<uint32_t> times_;
    std::vector<double> values_;  // series by series, each `capacity` long
    size_t head_ = 0, size_ = 0;
    uint32_t stride_;
    uint32_t firstStride_;
    bool whole_;
};

class History {
  public:
    enum class Range { LastTenMinutes, LastHour, WholeGame };
    static constexpr size_t kMinuteSamples = 600;
    static constexpr size_t kHourSamples = 600;
    static constexpr uint32_t kHourStride = 6;
    static constexpr size_t kGameSamples = 1024;

    History();

    const Tier& tier(Range r) const;
    // Whether the game has reached the series (its machines or its phase exist); once reached, a
    // series stays so. Series not reached are sampled as NaN.
    bool reached(Series s) const { return (reached_ >> int(s)) & 1u; }
    uint32_t reachedMask() const { return reached_; }
    // The second of game time of the newest sample, or -1 with no samples.
    int64_t lastSecond() const;

    // The fast step samples the game once its ticks reach this: a new second has begun.
    double nextTick() const { return nextTick_; }
    void sample(const GameController& g);
    // The sample of one second, as sample() takes it from a game.
    void add(uint32_t second, uint32_t reachedMask, const Values& values);
    void clear();

    // The store keeps the history as rows of a set of its own, one a sample and tier, so that a
    // save writes only the samples taken since the last one and drops those the tiers let go.
    // Makes the set's rows those of this history; when they are the ones it last wrote or read,
    // only their ends are looked at.
    void writeRows(platform::PrefStore& prefs, const std::string& set);
    // Reads a history kept as rows over a scratch copy, with the checks of readRecord.
    std::string readRows(const platform::PrefStore::Rows& rows, uint32_t nowSecond);
    // The same of the store's set, which the next writeRows then finds as it left it.
    std::string readRows(const platform::PrefStore& prefs, const std::string& set, uint32_t nowSecond);

    // The history as one record, as export files and restore points carry it: a JSON object
    // (format, the reached series, each tier's stride, times and values as base64 of little-endian
    // numbers, as a long game holds thousands of them). A store of an older game kept it so too.
    std::string toRecord() const;
    // Reads a saved history over a scratch copy; this history takes it only when it is sound and
    // no sample lies after `nowSecond`, the loaded game's time. Answers what was wrong, or empty.
    std::string readRecord(std::string_view text, uint32_t nowSecond);

    bool operator==(const History& other) const;

    static constexpr int kFormat = 1;
    // A saved history larger than this was not written by the game.
    static constexpr size_t kMaxRecordBytes = 8 << 20;

  private:
    Tier& tierAt(int index);
    const Tier& tierAt(int index) const;
    void writeAllRows(platform::PrefStore& prefs, const std::string& set) const;

    Tier minute_, hour_, game_;
    uint32_t reached_ = 0;
    double nextTick_ = 0;  // the game's ticks at which the next sample is due
    // The store and set whose rows this history last wrote or read: they hold its samples, oldest
    // first, as far as they go, and a save need only look at their ends.
    const platform::PrefStore* rowsStore_ = nullptr;
    std::string rowsSet_;
};

}  // namespace stats
