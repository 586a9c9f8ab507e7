#include "format/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "format/Notation.h"

namespace format {
namespace {

bool appendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

// Fixed-point text with group separators. The value is first taken to 15 significant digits, as
// the game's number display always has, and then rounded to `decimals` places, halves away from
// zero: so 2.345 is written 2.35 although its binary value lies just below.
void appendGrouped(std::string& out, double value, int decimals) {
    if (appendNonFinite(out, value)) return;
    char sci[40];
    std::snprintf(sci, sizeof sci, "%.14e", std::fabs(value));
    // sci is "d.dddddddddddddde±XX": 15 digits and a decimal exponent.
    char digits[16];
    digits[0] = sci[0];
    std::memcpy(digits + 1, sci + 2, 14);
    const int exponent = std::atoi(sci + 17);
    // Position (in digits) of the first digit after the kept decimals.
    const int keep = exponent + 1 + decimals;
    // Integer of the kept digits, as a digit string with a possible carry; at most ~330 digits.
    char kept[400];
    int n = 0;
    if (keep > 0) {
        for (int i = 0; i < keep && n < 390; ++i) kept[n++] = i < 15 ? digits[i] : '0';
        if (keep < 15 && digits[keep] >= '5') {
            int i = n - 1;
            while (i >= 0 && kept[i] == '9') kept[i--] = '0';
            if (i >= 0) {
                ++kept[i];
            } else {
                std::memmove(kept + 1, kept, size_t(n));
                kept[0] = '1';
                ++n;
            }
        }
    } else if (keep == 0 && digits[0] >= '5') {
        kept[n++] = '1';
    }
    // Left-pad so there is at least one integer digit.
    while (n < decimals + 1) {
        std::memmove(kept + 1, kept, size_t(n));
        kept[0] = '0';
        ++n;
    }
    bool zero = true;
    for (int i = 0; i < n; ++i) zero = zero && kept[i] == '0';
    if (value < 0 && !zero) out += '-';
    const int intDigits = n - decimals;
    for (int i = 0; i < intDigits; ++i) {
        if (i > 0 && (intDigits - i) % 3 == 0) out += ',';
        out += kept[i];
    }
    if (decimals > 0) {
        out += '.';
        out.append(kept + intDigits, size_t(decimals));
    }
}

// The general form of the platform: %g with the exponent written as E+XX.
void appendGeneral(std::string& out, double value, int precision) {
    if (appendNonFinite(out, value)) return;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (std::strcmp(buf, "-0") == 0) buf[0] = '0', buf[1] = 0;
    for (char* p = buf; *p; ++p) out += *p == 'e' ? 'E' : *p;
}

struct Scale {
    double threshold;
    double divisor;
    const char* word;
};

constexpr Scale kScales[] = {
    {1e51, 1e51, "sexdecillion"},
    {1e48, 1e48, "quindecillion"},
    {1e45, 1e45, "quattuordecillion"},
    {1e42, 1e42, "tredecillion"},
    {1e39, 1e39, "duodecillion"},
    {1e36, 1e36, "undecillion"},
    {1e33, 1e33, "decillion"},
    {1e30, 1e30, "nonillion"},
    {1e27, 1e27, "octillion"},
    {1e24, 1e24, "septillion"},
    {1e21, 1e21, "sextillion"},
    {1e18, 1e18, "quintillion"},
    {999999999999999.0, 1e15, "quadrillion"},
    {999999999999.0, 1e12, "trillion"},
    {999999999.0, 1e9, "billion"},
    {999999.0, 1e6, "million"},
    {999.0, 1e3, "thousand"},
};

}  // namespace

// Where a counter on screen leaves the game's own notation for the chosen one.
constexpr double kShortFrom = 1e6;

void appendWithCommas(std::string& out, double value, int decimals) {
    if (notation() != Notation::Game && std::isfinite(value) && std::fabs(value) >= kShortFrom) {
        appendShort(out, value, notation());
        return;
    }
    appendGrouped(out, value, decimals == 2 ? 2 : 0);
}

void appendFixed(std::string& out, double value, int decimals) {
    appendGrouped(out, value, std::clamp(decimals, 0, 20));
}

std::string formatWithCommas(double value, int decimals) {
    std::string s;
    appendGrouped(s, value, decimals == 2 ? 2 : 0);
    return s;
}

void appendCruncher(std::string& out, double value, int decimals) {
    if (notation() != Notation::Game && value > 999 && std::isfinite(value)) {
        appendShort(out, value, notation());
        return;
    }
    appendCruncherExact(out, value, decimals);
}

void appendCruncherExact(std::string& out, double value, int decimals) {
    if (decimals == -1) decimals = 2;
    for (const Scale& scale : kScales) {
        if (value > scale.threshold) {
            appendGrouped(out, value / scale.divisor, decimals == 0 ? 0 : 2);
            out += ' ';
            out += scale.word;
            return;
        }
    }
    // Unscaled: no decimals and, with an empty scale word, no trailing space.
    appendGrouped(out, value, 0);
}

std::string numberCruncher(double value, double decimals) {
    std::string s;
    // As the whole part of decimals would be, without converting what no int holds.
    appendCruncherExact(s, value, std::fabs(decimals) < 1 ? 0 : 2);
    return s;
}

void appendPlain(std::string& out, double value, int) {
    appendGeneral(out, value, 15);
}

std::string plain(double value) {
    std::string s;
    appendGeneral(s, value, 15);
    return s;
}

std::string plainFloat(float value) {
    std::string s;
    appendGeneral(s, double(value), 7);
    return s;
}

void appendDuration(std::string& out, double steps, int) {
    const double s = steps / 100;
    const double hours = std::floor(s / 3600);
    const double rest = std::fmod(s, 3600);
    const double minutes = std::floor(rest / 60);
    const double seconds = std::floor(std::fmod(rest, 60));
    appendGeneral(out, hours, 15);
    out += hours == 1 ? " hour " : " hours ";
    appendGeneral(out, minutes, 15);
    out += minutes == 1 ? " minute " : " minutes ";
    appendGeneral(out, seconds, 15);
    out += seconds == 1 ? " second" : " seconds";
}

std::string timeCruncher(double steps) {
    std::string s;
    appendDuration(s, steps);
    return s;
}

}  // namespace format
