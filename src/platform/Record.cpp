/*
 * Turns the leaf values of a record, its numbers and strings, into JSON and back; the templates in
 * the header walk the members and call in here for each leaf. Reading goes through a parsed tree:
 * the decoders check kind and range, write their output only on success, and otherwise leave a
 * message in the ReadError. Writing can build such a tree or append straight to a string, and both
 * ways spell non-finite numbers as the same three strings that decodeDouble accepts.
 */
#include "platform/Record.h"

#include <cstring>

#include "platform/ShortestNumber.h"

namespace platform::record::detail {

// Walks the trail backwards, since the innermost name was pushed first. An index joins without a
// dot: the trail "price", "[2]", "stocks" becomes "stocks[2].price". With an empty trail the
// message stands alone.
std::string ReadError::text() const {
    std::string path;
    for (auto it = trail.rbegin(); it != trail.rend(); ++it) {
        if (!path.empty() && (*it)[0] != '[') path += '.';
        path += *it;
    }
    return path.empty() ? message : path + ": " + message;
}

// Always returns false, so a decoder can set the message and report failure in one return
// statement. The trail is left to the callers.
bool fail(ReadError& error, std::string message) {
    error.message = std::move(message);
    return false;
}

// JSON has no NaN or infinities, so they travel as these three strings.
Json encodeDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

bool decodeDouble(const Json& j, double& out, ReadError& error) {
    switch (j.type()) {
        case Json::value_t::number_float:
            out = j.get_ref<const Json::number_float_t&>();
            return true;
        // A number written without a point or exponent parses as an integer kind, so 5 must be
        // accepted as 5.0.
        case Json::value_t::number_integer:
            out = static_cast<double>(j.get_ref<const Json::number_integer_t&>());
            return true;
        case Json::value_t::number_unsigned:
            out = static_cast<double>(j.get_ref<const Json::number_unsigned_t&>());
            return true;
        case Json::value_t::string: {
            const auto& text = j.get_ref<const std::string&>();
            if (text == "NaN")
                out = std::numeric_limits<double>::quiet_NaN();
            else if (text == "Infinity")
                out = std::numeric_limits<double>::infinity();
            else if (text == "-Infinity")
                out = -std::numeric_limits<double>::infinity();
            else
                return fail(error, "expected a number, got the string \"" + text.substr(0, 40) + "\"");
            return true;
        }
        default:
            return fail(error, "expected a number");
    }
}

bool decodeFloat(const Json& j, float& out, ReadError& error) {
    double wide = 0;
    if (!decodeDouble(j, wide, error)) return false;
    // Only finite values are range-checked: NaN and the infinities exist as floats and pass
    // through, while 1e39 is refused before the cast.
    if (std::isfinite(wide) && std::fabs(wide) > std::numeric_limits<float>::max()) {
        return fail(error, "number out of range for a float");
    }
    out = static_cast<float>(wide);  // a float written widened narrows back to itself
    return true;
}

bool decodeInt(const Json& j, int32_t& out, ReadError& error) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    switch (j.type()) {
        case Json::value_t::number_integer: {
            const int64_t value = j.get_ref<const Json::number_integer_t&>();
            if (value < kMin || value > kMax) return fail(error, "integer out of range");
            out = static_cast<int32_t>(value);
            return true;
        }
        case Json::value_t::number_unsigned: {
            const uint64_t value = j.get_ref<const Json::number_unsigned_t&>();
            // Compared while still unsigned: converted to a signed type first, a value from 2^63
            // up could turn negative and slip under the limit.
            if (value > static_cast<uint64_t>(kMax)) return fail(error, "integer out of range");
            out = static_cast<int32_t>(value);
            return true;
        }
        case Json::value_t::number_float: {
            const double value = j.get_ref<const Json::number_float_t&>();
            // Accepts 3.0 as 3 and refuses 3.5. NaN also stops here, as it never equals itself; an
            // infinity equals its own truncation and is caught by the range check below.
            if (std::trunc(value) != value) return fail(error, "expected an integer, got a fraction");
            if (value < static_cast<double>(kMin) || value > static_cast<double>(kMax)) {
                return fail(error, "integer out of range");
            }
            out = static_cast<int32_t>(value);
            return true;
        }
        default:
            return fail(error, "expected an integer");
    }
}

// Non-finite numbers as their strings; a whole number keeps a ".0" so that -0.0 and integers past
// 2^53 read back as the same double.
void appendNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    char text[kShortestNumberSize];
    char* end = writeShortest(text, value);
    bool plainInteger = true;
    // The text has no terminator, so the scan stops at end. 5 gives "5" and becomes "5.0", -0.0
    // gives "-0" and becomes "-0.0"; "1e+30" already reads back as a floating-point number and
    // stays.
    for (const char* c = text; c != end; ++c) {
        if (*c == '.' || *c == 'e') plainInteger = false;
    }
    out.append(text, end);
    if (plainInteger) out += ".0";
}

namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 with `bad` set to the length of its
// longest valid beginning (at least 1): that part is replaced by one U+FFFD.
size_t utf8Sequence(std::string_view text, size_t i, size_t& bad) {
    const auto byte = [&](size_t k) {
        // Past the end this yields 0, which is no continuation byte, so a sequence cut off by the
        // end of the text fails the check without reading beyond it.
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned lead = byte(0);
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed ranges here and below shut out overlong forms (after E0 and F0), surrogates
        // (after ED) and code points above U+10FFFF (after F4).
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        bad = 1;
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        const unsigned c = byte(k);
        const bool ok = k == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
        if (!ok) {
            // The k bytes before this one were valid: E2 82 followed by a quote gives 2, and the
            // quote is then looked at afresh.
            bad = k;
            return 0;
        }
    }
    return length;
}

// Whether none of the eight bytes at p needs more than copying: none below 0x20, none a quote or
// a backslash, none from 0x80 (the usual tests for such a byte in a word, all at once).
bool plainEight(const char* p) {
    uint64_t x;
    // Copied rather than read through a cast pointer, because p can have any alignment.
    std::memcpy(&x, p, sizeof x);
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    const auto hasZero = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    // Subtracting 0x20 sets the top bit of a byte below it. A borrow can wrongly mark a higher
    // byte, but only when a lower one is truly below 0x20, so the zero test for the whole word
    // stays exact.
    const uint64_t below = (x - kOnes * 0x20) & ~x & kHighs;
    return ((x & kHighs) | below | hasZero(x ^ (kOnes * '"')) | hasZero(x ^ (kOnes * '\\'))) == 0;
}

}  // namespace

void appendQuoted(std::string& out, std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    out += '"';
    size_t plain = 0;  // start of the run of bytes copied as they are
    size_t i = 0;
    while (i < text.size()) {
        while (i + 8 <= text.size() && plainEight(text.data() + i)) i += 8;
        // The skip by eights can land exactly on the end, where there is no byte left to read.
        if (i == text.size()) break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        size_t sequence = 0, bad = 0;
        if (c >= 0x80) {
            sequence = utf8Sequence(text, i, bad);
            if (sequence != 0) {
                // A well-formed sequence is not copied yet; it simply lengthens the current run.
                i += sequence;
                continue;
            }
        }
        // The pending run must go out before the replacement to keep the order.
        out.append(text.data() + plain, i - plain);
        if (c >= 0x80) {
            out += "\xEF\xBF\xBD";
            i += bad;
        } else {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
            }
            ++i;
        }
        plain = i;
    }
    // Flushes the last run, which is the whole text when nothing was replaced.
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

}  // namespace platform::record::detail
