/*
 * Samples the game's figures once a second of game time and keeps them at three time scales, with
 * two saved forms: one text record, and a set of rows with one row per sample. A sample goes from
 * the controller through add, which blanks series not yet reached, to three tiers that each decide
 * whether to take it. Two tiers are rings that drop their oldest sample; the whole-game tier thins
 * itself out and doubles its stride instead. Both readers fill a scratch history and move it in
 * after every check has passed, so a refused load changes nothing. Writing rows relies on
 * remembering which store and set already hold this history.
 */
#include "stats/History.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/GameController.h"
#include "platform/Base64.h"
#include "platform/BitCast.h"
#include "platform/Record.h"
#include "prestige/ArtifactManager.h"

namespace stats {
namespace {

// Stands in a sample for a series that was not reached yet, which keeps it apart from a real zero.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Indexed by the number of the series, so the order must follow the Series enumeration. The
// position is also the bit in the reached mask and the place in a saved row, and the key names the
// series in the text record; changing either makes existing saves unreadable or misread.
const SeriesInfo kInfo[kSeriesCount] = {
    {"clips", "Clips", ""},
    {"clipsPerSecond", "Clips per Second", ""},
    {"funds", "Funds", "$"},
    {"operations", "Operations", ""},
    {"creativity", "Creativity", ""},
    {"yomi", "Yomi", ""},
    {"trust", "Trust", ""},
    {"matter", "Available Matter", ""},
    {"power", "Power Production", ""},
    {"drones", "Drones", ""},
    {"probes", "Probes", ""},
    {"drifters", "Drifters", ""},
    {"honor", "Honor", ""},
};

// [SECTION] base64 of little-endian numbers -------------------------------------------------------

using platform::appendBase64;
using platform::decodeBase64;

// Numbers as little-endian bytes, in base64.
template <class T>
void appendNumbers(std::string& out, std::vector<T>& numbers) {
    // On a big-endian machine the numbers are turned round in place, so the caller's vector no
    // longer holds usable values afterwards. appendTier allows for this: it writes its times once
    // and refills its values for each series.
    if constexpr (std::endian::native != std::endian::little) {
        using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
        for (T& n : numbers) {
            const Bits bits = platform::bitCast<Bits>(n);
            uint8_t le[sizeof(T)];
            for (size_t k = 0; k < sizeof(T); ++k) le[k] = uint8_t(bits >> (8 * k));
            std::memcpy(&n, le, sizeof(T));
        }
    }
    appendBase64(out, reinterpret_cast<const uint8_t*>(numbers.data()), numbers.size() * sizeof(T));
}

// Puts the number together byte by byte, lowest first, so it needs neither alignment nor a
// particular byte order of the machine. The bytes 44, 1, 0, 0 give 44 + 1 × 256 = 300.
template <class T>
T getLittleEndian(const uint8_t* p) {
    std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t> bits = 0;
    // Each byte is widened to the full unsigned type before the shift; shifting a plain int by up
    // to 56 bits would be undefined.
    for (size_t k = 0; k < sizeof(T); ++k) bits |= decltype(bits)(p[k]) << (8 * k);
    return platform::bitCast<T>(bits);
}

// [SECTION] the saved form -----------------------------------------------------------------------

struct SavedSeries {
    // One series of a tier: its key and, in base64, one double for each of the tier's times.
    std::string key;
    std::string samples;
    template <class V>
    void visitFields(V& v) {
        v("key", key);
        v("samples", samples);
    }
};

// The times are stored once and shared by all series, so the samples of each series must decode to
// exactly as many numbers as there are times.
struct SavedTier {
    int32_t stride = 0;
    std::string times;
    std::vector<SavedSeries> series;
    template <class V>
    void visitFields(V& v) {
        v("stride", stride);
        v("times", times);
        v("series", series);
    }
};

// The field names here must match those toRecord and appendTier write by hand, since this struct
// serves the reading side. Reached series are listed by key, not as a mask.
struct SavedHistory {
    int32_t format = 0;
    std::vector<std::string> reached;
    SavedTier minute, hour, game;
    template <class V>
    void visitFields(V& v) {
        v("format", format);
        v("reached", reached);
        v("minute", minute);
        v("hour", hour);
        v("game", game);
    }
};

// Answers -1 for a key that names no series; callers must test for it before using the result as a
// shift or an index.
int seriesIndex(std::string_view key) {
    for (int i = 0; i < kSeriesCount; ++i)
        if (kInfo[i].key == key) return i;
    return -1;
}

// Writes a tier as its saved record would be written, straight into `out`: base64 needs no
// escapes, and a long game's history is a few hundred thousand characters every few seconds.
void appendTier(std::string& out, const char* name, const Tier& t, uint32_t reached) {
    out += '"';
    out += name;
    out += "\":{\"stride\":" + std::to_string(t.stride()) + ",\"times\":\"";
    std::vector<uint32_t> times(t.size());
    t.copyTimes(times.data());
    appendNumbers(out, times);
    out += "\",\"series\":[";
    // One buffer serves all series, as each has one value per sample; copyValues overwrites it
    // completely before every use.
    std::vector<double> values(t.size());
    bool first = true;
    for (int s = 0; s < kSeriesCount; ++s) {
        // Series not reached are left out altogether, and loadTier expects exactly the reached
        // ones, no more and no fewer.
        if (!((reached >> s) & 1u)) continue;
        out += first ? "{\"key\":\"" : ",{\"key\":\"";
        first = false;
        out += kInfo[s].key;
        out += "\",\"samples\":\"";
        t.copyValues(series(s), values.data());
        appendNumbers(out, values);
        out += "\"}";
    }
    out += "]}";
}

// Checks a tier's samples as saved and takes them into `into`; answers what is wrong, or empty.
std::string takeSamples(const std::string& where, int64_t stride, const std::vector<uint32_t>& times,
                        const std::vector<Values>& values, uint32_t reached, uint32_t nowSecond, Tier& into) {
    // The whole-game tier starts at stride 1 and can only double, so its stride must be a power of
    // two: 4 & 3 is 0 and passes, 6 & 5 is 4 and does not. A ring has a fixed stride and takes no
    // other.
    if (into.keepsWhole() ? (stride < 1 || stride > (1 << 30) || (stride & (stride - 1)) != 0)
                          : stride != int64_t(into.stride()))
        return where + "no history takes samples " + std::to_string(stride) + " seconds apart";
    const size_t n = times.size();
    if (n > into.capacity()) return where + std::to_string(n) + " samples, more than it holds";
    // The order is tested before the distance because the times are unsigned: a step backwards
    // would wrap to a huge difference and pass as far enough apart.
    for (size_t i = 1; i < n; ++i)
        if (times[i] <= times[i - 1] || times[i] - times[i - 1] < uint32_t(stride))
            return where + "samples out of order or closer than their stride";
    // The times are known to rise by now, so checking the last one covers them all.
    if (n > 0 && times.back() > nowSecond) return where + "samples later than the game's time";
    // A number in a series that is not reached contradicts the mask. The reverse is fine: a
    // reached series holds NaN in the samples taken before it was reached.
    for (const Values& v : values)
        for (int s = 0; s < kSeriesCount; ++s)
            if (!((reached >> s) & 1u) && !std::isnan(v[size_t(s)]))
                return where + "a value of series " + std::string(kInfo[s].key) + ", not reached";
    into.assign(uint32_t(stride), times, values);
    return {};
}

// Checks a saved tier and reads it into `into`; answers what is wrong, or empty.
std::string loadTier(const char* name, const SavedTier& saved, uint32_t reached, uint32_t nowSecond,
                     Tier& into) {
    const std::string where = std::string(name) + ": ";
    std::vector<uint8_t> bytes;
    // Four bytes make one time, so a length that is no multiple of four cannot be a list of them.
    if (!decodeBase64(saved.times, bytes) || bytes.size() % 4 != 0)
        return where + "times are not base64 of seconds";
    const size_t n = bytes.size() / 4;
    // Checked before the vectors below are made, so their size stays within what the tier can
    // hold. takeSamples tests it again for the rows, which do not come through here.
    if (n > into.capacity()) return where + std::to_string(n) + " samples, more than it holds";
    std::vector<uint32_t> times(n);
    for (size_t i = 0; i < n; ++i) times[i] = getLittleEndian<uint32_t>(&bytes[i * 4]);
    std::vector<Values> values(n);
    for (Values& v : values) v.fill(kNaN);
    // One bit per series already read, which finds a key that appears twice and, at the end, one
    // that is absent.
    uint32_t seen = 0;
    for (const SavedSeries& one : saved.series) {
        const int s = seriesIndex(one.key);
        if (s < 0 || !((reached >> s) & 1u))
            return where + "a series \"" + one.key.substr(0, 40) + "\" not reached";
        if ((seen >> s) & 1u) return where + "series " + one.key + " twice";
        seen |= 1u << s;
        if (!decodeBase64(one.samples, bytes) || bytes.size() != n * 8)
            return where + "series " + one.key + " is not base64 of one number per sample";
        for (size_t i = 0; i < n; ++i) values[i][size_t(s)] = getLittleEndian<double>(&bytes[i * 8]);
    }
    // Each bit in seen was checked against reached when it was set, so a difference here can only
    // be a series that is missing.
    if (seen != reached) return where + "a reached series is missing";
    return takeSamples(where, saved.stride, times, values, reached, nowSecond, into);
}

// [SECTION] the rows ----------------------------------------------------------------------------

// A sample's row: its tier in the upper half of the id, its second in the lower, and all its
// values, little-endian. One more row, of id -1, holds the format, the reached series and the
// whole game's stride.
constexpr int64_t kInfoRow = -1;
constexpr int kTiers = 3;
// In the order of tierAt and of the tier numbers in the row ids.
const char* const kTierNames[kTiers] = {"minute", "hour", "game"};
constexpr size_t kRowBytes = 8 * kSeriesCount;
// Three numbers of four bytes: the format at 0, the reached mask at 4 and the whole game's stride
// at 8.
constexpr size_t kInfoBytes = 12;

// With the tier on top, ids sort by tier and then by time. Second 5 of tier 1 gets 4294967296 + 5
// = 4294967301, and the description's id of -1 comes before every sample.
int64_t rowId(int tier, uint32_t second) {
    return (int64_t(tier) << 32) | int64_t(second);
}

uint32_t secondOf(int64_t id) {
    return uint32_t(id & 0xFFFFFFFF);
}

void putLittleEndian(char* out, uint64_t bits, size_t bytes) {
    for (size_t k = 0; k < bytes; ++k) out[k] = char(uint8_t(bits >> (8 * k)));
}

std::string infoRow(uint32_t reached, uint32_t gameStride) {
    std::string info(kInfoBytes, '\0');
    putLittleEndian(&info[0], uint32_t(History::kFormat), 4);
    putLittleEndian(&info[4], reached, 4);
    putLittleEndian(&info[8], gameStride, 4);
    return info;
}

// Every series has its place in the row, reached or not, so all rows have one length and a value
// is found by its position alone.
std::string sampleRow(const Tier& t, size_t i) {
    std::string row(kRowBytes, '\0');
    for (int s = 0; s < kSeriesCount; ++s)
        putLittleEndian(&row[size_t(s) * 8], platform::bitCast<uint64_t>(t.value(series(s), i)), 8);
    return row;
}

// Compares bits and not numbers: NaN is unequal to itself, so comparing doubles would report every
// row with an unreached series as changed. A row of another length counts as different.
bool holdsSample(const std::string& row, const Tier& t, size_t i) {
    if (row.size() != kRowBytes) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(row.data());
    for (int s = 0; s < kSeriesCount; ++s)
        if (getLittleEndian<uint64_t>(bytes + size_t(s) * 8) !=
            platform::bitCast<uint64_t>(t.value(series(s), i)))
            return false;
    return true;
}

}  // namespace

const SeriesInfo& info(Series s) {
    return kInfo[int(s)];
}

// [SECTION] tiers ---------------------------------------------------------------------------------

Tier::Tier(size_t capacity, uint32_t stride, bool keepsWhole)
    : times_(capacity),
      values_(capacity * kSeriesCount),
      stride_(stride),
      firstStride_(stride),
      whole_(keepsWhole) {}

// The samples may wrap round the end of the ring, so they are copied oldest first in up to two
// stretches. With capacity 5, head 3 and 4 samples, slots 3 and 4 come first, then 0 and 1. `out`
// needs room for size() numbers.
void Tier::copyTimes(uint32_t* out) const {
    const size_t first = std::min(size_, capacity() - head_);
    std::copy_n(times_.begin() + ptrdiff_t(head_), first, out);
    std::copy_n(times_.begin(), size_ - first, out + first);
}

// The values lie series after series, each a block of capacity() numbers that wraps at the same
// place as the times.
void Tier::copyValues(Series s, double* out) const {
    const auto series = values_.begin() + ptrdiff_t(size_t(s) * capacity());
    const size_t first = std::min(size_, capacity() - head_);
    std::copy_n(series + ptrdiff_t(head_), first, out);
    std::copy_n(series, size_ - first, out + first);
}

// Takes a sample if it lies at least one stride after the newest; others are dropped silently.
// Times therefore rise strictly, which the saved forms insist on when they are read back.
void Tier::offer(uint32_t second, const Values& values) {
    auto tooSoon = [&] {
        if (size_ == 0) return false;
        const uint32_t last = time(size_ - 1);
        // The first test also keeps the unsigned subtraction from wrapping when the second is not
        // later than the last.
        return second <= last || second - last < stride_;
    };
    if (tooSoon()) return;
    if (size_ == capacity()) {
        if (whole_) {
            halve();
            // The stride has just doubled, so the sample may now be too close. With capacity 5 and
            // times 0 to 4, halving keeps 0, 2 and 4, and second 5 is refused; with capacity 4 and
            // times 0 to 3 it keeps 0 and 2, and second 4 is taken.
            if (tooSoon()) return;
        } else {
            // The oldest sample gives up its slot, and that slot is where the new one goes.
            head_ = (head_ + 1) % capacity();
            --size_;
        }
    }
    const size_t at = slot(size_);
    times_[at] = second;
    for (size_t s = 0; s < size_t(kSeriesCount); ++s) values_[s * capacity() + at] = values[s];
    ++size_;
}

void Tier::halve() {
    // The first sample stays, and every other one after it; the sample on offer follows the last
    // kept one by the doubled stride.
    size_t kept = 0;
    // Works in place: the tier being halved has its head at 0, since only rings move theirs, and
    // sample i goes to slot i / 2, which has already been read.
    for (size_t i = 0; i < size_; i += 2, ++kept) {
        times_[kept] = time(i);
        for (size_t s = 0; s < size_t(kSeriesCount); ++s)
            values_[s * capacity() + kept] = values_[s * capacity() + slot(i)];
    }
    head_ = 0;
    size_ = kept;
    stride_ *= 2;
}

// The old numbers stay in the arrays but are out of reach with a size of 0. The stride returns to
// the first one, which undoes any halving.
void Tier::clear() {
    head_ = size_ = 0;
    stride_ = firstStride_;
}

// Expects samples that takeSamples has checked, with one entry in `values` for each time. Clearing
// first puts the head at 0, so sample i can go straight to slot i.
void Tier::assign(uint32_t stride, const std::vector<uint32_t>& times, const std::vector<Values>& values) {
    clear();
    stride_ = stride;
    for (size_t i = 0; i < times.size() && i < capacity(); ++i) {
        times_[i] = times[i];
        for (size_t s = 0; s < size_t(kSeriesCount); ++s) values_[s * capacity() + i] = values[i][s];
    }
    size_ = std::min(times.size(), capacity());
}

// Samples are compared by age, so two rings with different heads can be equal. Values are compared
// by their bits, which lets NaN equal NaN.
bool Tier::operator==(const Tier& other) const {
    if (size_ != other.size_ || stride_ != other.stride_) return false;
    for (size_t i = 0; i < size_; ++i) {
        if (time(i) != other.time(i)) return false;
        for (int s = 0; s < kSeriesCount; ++s)
            if (platform::bitCast<uint64_t>(value(series(s), i)) !=
                platform::bitCast<uint64_t>(other.value(series(s), i)))
                return false;
    }
    return true;
}

// [SECTION] the history ---------------------------------------------------------------------------

History::History()
    : minute_(kMinuteSamples, 1, false),
      hour_(kHourSamples, kHourStride, false),
      game_(kGameSamples, 1, true) {}

const Tier& History::tier(Range r) const {
    switch (r) {
        case Range::LastTenMinutes:
            return minute_;
        case Range::LastHour:
            return hour_;
        case Range::WholeGame:
            break;
    }
    return game_;
}

// The ten-minute ring has a stride of 1 and so keeps every later second it is offered, which makes
// its newest sample the latest. The signed result leaves -1 free to mean that there is none.
int64_t History::lastSecond() const {
    return minute_.size() > 0 ? int64_t(minute_.time(minute_.size() - 1)) : -1;
}

void History::sample(const GameController& g) {
    // A hundred ticks make a second: tick 1234 falls in second 12 and the next sample is due at
    // tick 1300. Seconds that were skipped are not made up for.
    const double second = std::floor(g.ticks / 100);
    nextTick_ = (second + 1) * 100;
    // Written as a negated range so that NaN is refused as well; a time beyond 32 bits could not
    // be stored. The next tick has already moved on by then.
    if (!(second >= 0 && second <= double(std::numeric_limits<uint32_t>::max()))) return;
    // Holds the series that are on at this moment; add joins them to those reached before.
    uint32_t mask = 0;
    auto reach = [&mask](Series s, bool on) {
        if (on) mask |= 1u << int(s);
    };
    reach(Series::Clips, true);
    reach(Series::ClipsPerSecond, true);
    reach(Series::Funds, true);
    reach(Series::Operations, g.compFlag == 1);
    reach(Series::Creativity, g.creativityOn);
    reach(Series::Yomi, g.strategyEngineFlag == 1);
    reach(Series::Trust, g.compFlag == 1);
    reach(Series::Matter, g.humanFlag == 0);
    reach(Series::Power, g.farmLevel > 0 || g.batteryLevel > 0);
    reach(Series::Drones, g.harvesterLevel > 0 || g.wireDroneLevel > 0);
    reach(Series::Probes, g.spaceFlag == 1);
    reach(Series::Drifters, g.drifterCount > 0);
    reach(Series::Honor, g.drifterCount > 0 || g.honor != 0);
    Values v;
    v[int(Series::Clips)] = g.clips;
    v[int(Series::ClipsPerSecond)] = g.clipRate;
    v[int(Series::Funds)] = g.funds;
    v[int(Series::Operations)] = g.operations;
    v[int(Series::Creativity)] = g.creativity;
    v[int(Series::Yomi)] = g.yomi;
    v[int(Series::Trust)] = g.trust;
    v[int(Series::Matter)] = g.availableMatter;
    // Megawatts a second, as the power panel writes the farms' production.
    v[int(Series::Power)] = g.farmRate * g.farmLevel * double(g.artifacts().solarFarmMult);
    v[int(Series::Drones)] = g.harvesterLevel + g.wireDroneLevel;
    v[int(Series::Probes)] = g.probeCount;
    v[int(Series::Drifters)] = g.drifterCount;
    v[int(Series::Honor)] = g.honor;
    add(uint32_t(second), mask, v);
}

// A series once reached stays reached: if the drifters fall back to 0, their later samples hold 0
// and not NaN. Bits beyond the known series are cut off, because readRows refuses a mask that has
// them.
void History::add(uint32_t second, uint32_t reachedMask, const Values& values) {
    reached_ |= reachedMask & ((1u << kSeriesCount) - 1);
    Values v = values;
    for (int s = 0; s < kSeriesCount; ++s)
        if (!reached(series(s))) v[size_t(s)] = kNaN;
    // Each tier applies its own stride, so one sample may enter the ten-minute ring and be passed
    // over by the others.
    minute_.offer(second, v);
    hour_.offer(second, v);
    game_.offer(second, v);
}

void History::clear() {
    minute_.clear();
    hour_.clear();
    game_.clear();
    reached_ = 0;
    nextTick_ = 0;
    // Forgets which rows were written, so the next writeRows compares the whole set instead of
    // trusting its ends.
    rowsStore_ = nullptr;
}

std::string History::toRecord() const {
    std::string out;
    // An estimate for full tiers: 4 bytes for the time and 8 per reached series, times 4/3 for
    // base64. Three reached series make 28 bytes or about 37 characters a sample. A low estimate
    // would cost a reallocation, nothing more.
    out.reserve(64 + (kMinuteSamples + kHourSamples + kGameSamples) *
                         (4 + 8 * size_t(std::popcount(reached_))) * 4 / 3);
    out += "{\"format\":" + std::to_string(kFormat) + ",\"reached\":[";
    bool first = true;
    for (int s = 0; s < kSeriesCount; ++s) {
        if (!reached(series(s))) continue;
        out += first ? "\"" : ",\"";
        first = false;
        out += kInfo[s].key;
        out += '"';
    }
    out += "],";
    appendTier(out, "minute", minute_, reached_);
    out += ',';
    appendTier(out, "hour", hour_, reached_);
    out += ',';
    appendTier(out, "game", game_, reached_);
    out += '}';
    return out;
}

// Answers an empty string on success, else what is wrong with the record. The size is checked
// before any parsing.
std::string History::readRecord(std::string_view text, uint32_t nowSecond) {
    if (text.size() > kMaxRecordBytes) return "larger than any game writes";
    SavedHistory saved;
    // No valid format is negative, so a format that reading leaves unset is refused below.
    saved.format = -1;
    if (const auto result = platform::record::read(text, saved); !result) return result.error;
    if (saved.format > kFormat) return "made by a newer game (format " + std::to_string(saved.format) + ")";
    if (saved.format != kFormat) return "no history format is " + std::to_string(saved.format);
    uint32_t reached = 0;
    for (const std::string& key : saved.reached) {
        const int s = seriesIndex(key);
        if (s < 0) return "names a series no game has: \"" + key.substr(0, 40) + "\"";
        // A key listed twice sets the same bit again and does no harm.
        reached |= 1u << s;
    }
    History scratch;
    scratch.reached_ = reached;
    for (auto [name, from, into] :
         {std::tuple{"minute", &saved.minute, &scratch.minute_},
          std::tuple{"hour", &saved.hour, &scratch.hour_}, std::tuple{"game", &saved.game, &scratch.game_}}) {
        std::string problem = loadTier(name, *from, reached, nowSecond, *into);
        if (!problem.empty()) return problem;
    }
    *this = std::move(scratch);
    return {};
}

// Index 0 is the ten-minute ring, 1 the hour and anything else the whole game, so callers keep
// within kTiers. The order is part of the saved row ids.
Tier& History::tierAt(int index) {
    return index == 0 ? minute_ : index == 1 ? hour_ : game_;
}

const Tier& History::tierAt(int index) const {
    return index == 0 ? minute_ : index == 1 ? hour_ : game_;
}

void History::writeRows(platform::PrefStore& prefs, const std::string& set) {
    std::string info = infoRow(reached_, game_.stride());
    // A set that does not exist yet is treated as an empty one, so the code below needs no
    // separate case for it.
    static const platform::PrefStore::Rows kNone;
    const platform::PrefStore::Rows& rows = prefs.rows(set) ? *prefs.rows(set) : kNone;
    // The rows are this history's as far as they go, unless they are another store's or set's, or
    // the whole game halved since (its stride is in the description).
    const auto described = rows.find(kInfoRow);
    // The reached mask in bytes 4 to 7 is left out of the comparison: it can grow between two
    // writes while the samples already stored stay as they were.
    bool ends = rowsStore_ == &prefs && rowsSet_ == set &&
                (rows.empty() || (described != rows.end() && described->second->size() == kInfoBytes &&
                                  described->second->compare(0, 4, info, 0, 4) == 0 &&
                                  described->second->compare(8, 4, info, 8, 4) == 0));
    // Then only the ends of each tier's rows are looked at: the samples after the newest row are
    // written, and the rows before a ring's oldest sample go.
    std::vector<int64_t> gone;
    std::vector<std::pair<int64_t, std::string>> added;
    for (int t = 0; ends && t < kTiers; ++t) {
        const Tier& tier = tierAt(t);
        // The ids from second 0 of this tier up to second 0 of the next enclose exactly this
        // tier's rows.
        const auto begin = rows.lower_bound(rowId(t, 0)), end = rows.lower_bound(rowId(t + 1, 0));
        size_t from = 0;
        if (begin != end) {
            const uint32_t newest = secondOf(std::prev(end)->first), oldest = secondOf(begin->first);
            // Walks back over the samples newer than the newest row. With times 10, 11, 12, 13 and
            // a newest row of 11 it stops at 2, so 12 and 13 are added.
            from = tier.size();
            while (from > 0 && tier.time(from - 1) > newest) --from;
            // The newest row is a sample of the tier, or older than all of them; the whole game's
            // rows begin with its first sample.
            if (tier.size() == 0 || (from > 0 && tier.time(from - 1) != newest) ||
                (tier.keepsWhole() && oldest != tier.time(0))) {
                // The rows do not line up with the tier, so the shortcut is given up for all
                // tiers, and what was collected so far is not used.
                ends = false;
                break;
            }
            for (auto row = begin; row != end && secondOf(row->first) < tier.time(0); ++row)
                gone.push_back(row->first);
        }
        // If every row was older than the tier's samples, `from` is 0 here: all those rows are
        // marked to go and the whole tier is written.
        for (size_t i = from; i < tier.size(); ++i)
            added.emplace_back(rowId(t, tier.time(i)), sampleRow(tier, i));
    }
    // Changes are applied after the walk, so the rows being looked at are not altered underneath
    // it.
    if (ends) {
        prefs.setRow(set, kInfoRow, std::move(info));
        for (int64_t id : gone) prefs.deleteRow(set, id);
        for (auto& [id, data] : added) prefs.setRow(set, id, std::move(data));
    } else {
        writeAllRows(prefs, set);
    }
    // Noted for both ways of writing, so that the next call for the same store and set can take
    // the short one.
    rowsStore_ = &prefs;
    rowsSet_ = set;
}

// Makes the set's rows exactly those of this history, walking them all: a row of no sample goes,
// one that differs is written again, and one already there stays as it is.
void History::writeAllRows(platform::PrefStore& prefs, const std::string& set) const {
    const std::string info = infoRow(reached_, game_.stride());
    static const platform::PrefStore::Rows kNone;
    const platform::PrefStore::Rows& rows = prefs.rows(set) ? *prefs.rows(set) : kNone;
    std::vector<int64_t> gone;
    std::vector<std::pair<int64_t, std::string>> put;
    // Samples and rows both run oldest first: one walk through both.
    auto row = rows.begin();
    // Must be called with rising ids: rows passed over on the way belong to no sample and are
    // marked to go. With rows 5 and 7 and samples 7 and 8, row 5 goes, 7 is compared and 8 is
    // added. `make` runs only when a row has to be written.
    auto expect = [&](int64_t id, auto holds, auto make) {
        while (row != rows.end() && row->first < id) gone.push_back((row++)->first);
        if (row != rows.end() && row->first == id) {
            if (!holds(*row->second)) put.emplace_back(id, make());
            ++row;
        } else {
            put.emplace_back(id, make());
        }
    };
    // The description comes first because its id of -1 sorts before all samples.
    expect(
        kInfoRow, [&](const std::string& data) { return data == info; }, [&] { return info; });
    for (int t = 0; t < kTiers; ++t) {
        const Tier& tier = tierAt(t);
        for (size_t i = 0; i < tier.size(); ++i)
            expect(
                rowId(t, tier.time(i)), [&](const std::string& data) { return holdsSample(data, tier, i); },
                [&] { return sampleRow(tier, i); });
    }
    while (row != rows.end()) gone.push_back((row++)->first);
    for (int64_t id : gone) prefs.deleteRow(set, id);
    for (auto& [id, data] : put) prefs.setRow(set, id, std::move(data));
}

std::string History::readRows(const platform::PrefStore& prefs, const std::string& set, uint32_t nowSecond) {
    const platform::PrefStore::Rows* rows = prefs.rows(set);
    if (!rows) return "there are no rows";
    std::string problem = readRows(*rows, nowSecond);
    // Remembered after a successful read alone: the rows now match this history, so the next
    // writeRows can start from their ends.
    if (problem.empty()) {
        rowsStore_ = &prefs;
        rowsSet_ = set;
    }
    return problem;
}

std::string History::readRows(const platform::PrefStore::Rows& rows, uint32_t nowSecond) {
    const auto infoRow = rows.find(kInfoRow);
    // The length is checked first, as the three numbers below are read at fixed places.
    if (infoRow == rows.end() || infoRow->second->size() != kInfoBytes) return "its description is missing";
    const auto* info = reinterpret_cast<const uint8_t*>(infoRow->second->data());
    const uint32_t format = getLittleEndian<uint32_t>(info);
    const uint32_t reached = getLittleEndian<uint32_t>(info + 4);
    const uint32_t gameStride = getLittleEndian<uint32_t>(info + 8);
    if (format > uint32_t(kFormat)) return "made by a newer game (format " + std::to_string(format) + ")";
    if (format != uint32_t(kFormat)) return "no history format is " + std::to_string(format);
    // A bit at or above kSeriesCount would stand for a series without an entry in kInfo.
    if (reached >> kSeriesCount) return "names a series no game has";
    History scratch;
    scratch.reached_ = reached;
    std::vector<uint32_t> times[kTiers];
    std::vector<Values> values[kTiers];
    for (const auto& [id, data] : rows) {
        if (id == kInfoRow) continue;
        // The shift keeps the sign, so an id below -1 gives a negative tier and is refused like
        // one that is too high.
        const int64_t t = id >> 32;
        if (t < 0 || t >= kTiers) return "a row " + std::to_string(id) + " of no tier";
        if (data->size() != kRowBytes) return std::string(kTierNames[t]) + ": a sample of another size";
        // Tested before each sample is added, so the lists cannot grow beyond what the tier holds.
        if (times[t].size() >= scratch.tierAt(int(t)).capacity())
            return std::string(kTierNames[t]) + ": more samples than it holds";
        times[t].push_back(secondOf(id));
        Values& v = values[t].emplace_back();
        const auto* bytes = reinterpret_cast<const uint8_t*>(data->data());
        for (int s = 0; s < kSeriesCount; ++s) v[size_t(s)] = getLittleEndian<double>(bytes + size_t(s) * 8);
    }
    for (int t = 0; t < kTiers; ++t) {
        Tier& into = scratch.tierAt(t);
        // The whole game's stride comes from the description, as it changes with each halving; the
        // rings use their own fixed one.
        const int64_t stride = t == 2 ? int64_t(gameStride) : int64_t(into.stride());
        std::string problem = takeSamples(std::string(kTierNames[t]) + ": ", stride, times[t], values[t],
                                          reached, nowSecond, into);
        if (!problem.empty()) return problem;
    }
    *this = std::move(scratch);
    return {};
}

// Compares what was recorded; the remembered store and set and the next tick are left out, so a
// history equals its reloaded copy.
bool History::operator==(const History& other) const {
    return reached_ == other.reached_ && minute_ == other.minute_ && hour_ == other.hour_ &&
           game_ == other.game_;
}

}  // namespace stats
