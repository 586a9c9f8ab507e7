#include "format/Notation.h"

#include <algorithm>
#include <cmath>

#include "format/NumberFormat.h"
#include "platform/ui/Text.h"

namespace format {
namespace {

Notation current = Notation::Game;

// The scale words' letters, a thousand apart from "K" (thousand) up.
constexpr const char* kLetters[] = {"K",  "M",  "B",  "T",  "Qa", "Qi",  "Sx",  "Sp", "Oc",
                                    "No", "Dc", "Ud", "Dd", "Td", "Qad", "Qid", "Sxd"};

// Mantissa and exponent of `value` with the exponent a multiple of `step`, the mantissa already
// rounded to two decimals (so 9.999e5 is 1.00e6, not 10.00e5).
void split(double value, int step, double& mantissa, int& exponent) {
    // Above 999 and below a thousand, as the number cruncher has it: 999.5 is 1.00 thousand.
    exponent = std::max(step == 1 ? 0 : 3, int(std::floor(std::log10(value) / step)) * step);
    mantissa = std::round(value / std::pow(10.0, exponent) * 100) / 100;
    if (mantissa >= std::pow(10.0, step)) {
        mantissa /= std::pow(10.0, step);
        exponent += step;
    }
}

void appendTwoDecimals(std::string& out, double v) {
    appendFixed(out, v, 2);
}

}  // namespace

Notation notation() {
    return current;
}

void setNotation(Notation n) {
    if (n == current) return;
    current = n;
    platform::ui::Text::remakeNumbers();
}

const char* notationName(Notation n) {
    switch (n) {
        case Notation::Game:
            return "game";
        case Notation::Scientific:
            return "scientific";
        case Notation::Engineering:
            return "engineering";
        case Notation::Letters:
            return "letters";
    }
    return "game";
}

std::optional<Notation> notationNamed(std::string_view name) {
    for (Notation n : {Notation::Game, Notation::Scientific, Notation::Engineering, Notation::Letters})
        if (name == notationName(n)) return n;
    return std::nullopt;
}

void appendShort(std::string& out, double value, Notation n) {
    if (n == Notation::Game || !std::isfinite(value) || std::fabs(value) <= 999) {
        appendCruncherExact(out, value, 2);
        return;
    }
    if (value < 0) out += '-';
    const double magnitude = std::fabs(value);
    double mantissa = 0;
    int exponent = 0;
    switch (n) {
        case Notation::Scientific:
        case Notation::Engineering:
            split(magnitude, n == Notation::Scientific ? 1 : 3, mantissa, exponent);
            appendTwoDecimals(out, mantissa);
            out += 'e';
            out += std::to_string(exponent);
            return;
        case Notation::Letters: {
            split(magnitude, 3, mantissa, exponent);
            const int last = int(std::size(kLetters)) - 1;
            const int index = std::min(exponent / 3 - 1, last);
            // Beyond the last letters the mantissa grows, as the game's own does past its last word.
            if (exponent / 3 - 1 > last) mantissa *= std::pow(10.0, exponent - 3 * (last + 1));
            appendTwoDecimals(out, mantissa);
            out += ' ';
            out += kLetters[index];
            return;
        }
        case Notation::Game:
            break;
    }
}

std::string shortForm(double value, Notation n) {
    std::string s;
    appendShort(s, value, n);
    return s;
}

}  // namespace format
