#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ShortestNumber.h"

namespace platform {
namespace {

// Significant digits and the exponent of the first: value = 0.d1d2... × 10^(exponent + 1).
struct Digits {
    char d[20];
    int count = 0;
    int exponent = 0;
};

// The digits of "d.ddde±x" as printf writes them.
Digits parse(const char* text) {
    Digits out;
    const char* c = text;
    for (; *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') out.d[out.count++] = *c;
    out.exponent = std::atoi(c + 1);
    return out;
}

double read(const Digits& digits) {
    char text[40];
    std::memcpy(text, digits.d, size_t(digits.count));
    std::snprintf(text + digits.count, sizeof text - size_t(digits.count), "e%d",
                  digits.exponent - digits.count + 1);
    return std::strtod(text, nullptr);
}

// The next decimal of as many digits up (+1) or down (-1), carrying into the exponent.
Digits step(Digits digits, int direction) {
    int i = digits.count - 1;
    if (direction > 0) {
        while (i >= 0 && digits.d[i] == '9') digits.d[i--] = '0';
        if (i < 0) {
            digits.d[0] = '1';  // 9.99 → 10.0, written as 1.00 a power of ten higher
            ++digits.exponent;
        } else {
            ++digits.d[i];
        }
    } else {
        while (i >= 0 && digits.d[i] == '0') digits.d[i--] = '9';
        --digits.d[i];
        if (digits.d[0] == '0') {  // 1.00 → 0.999, written as 9.99 a power of ten lower
            std::memmove(digits.d, digits.d + 1, size_t(digits.count - 1));
            digits.d[digits.count - 1] = '9';
            --digits.exponent;
        }
    }
    return digits;
}

// The decimal of `count` digits nearest to the value that reads back as it, if there is one. The
// nearest (printf's rounding) may lie just outside on the narrow side of a power of two while its
// neighbour on the other side still reads back.
bool shortestOf(double value, int count, Digits& out) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", count - 1, value);
    out = parse(text);
    const double back = read(out);
    if (back == value) return true;
    const Digits other = step(out, back < value ? 1 : -1);
    if (other.d[0] == '0' || read(other) != value) return false;
    out = other;
    return true;
}

// A whole number below 2^53 reads back from its own digits and from no fewer: they are its shortest.
bool wholeDigits(double value, Digits& out) {
    if (value >= 9007199254740992.0 || value != std::floor(value)) return false;
    char text[24];
    const int n = std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(value));
    out.count = n;
    out.exponent = n - 1;
    std::memcpy(out.d, text, size_t(n));
    while (out.count > 1 && out.d[out.count - 1] == '0') --out.count;
    return true;
}

// The fewest digits that read back; more digits always do once some count does.
Digits shortest(double value) {
    Digits whole;
    if (wholeDigits(value, whole)) return whole;
    int low = 1, high = 17;
    Digits best;
    shortestOf(value, high, best);
    while (low < high) {
        const int mid = (low + high) / 2;
        Digits found;
        if (shortestOf(value, mid, found)) {
            high = mid;
            best = found;
        } else {
            low = mid + 1;
        }
    }
    while (best.count > 1 && best.d[best.count - 1] == '0') --best.count;
    return best;
}

}  // namespace

char* writeShortestPortable(char* out, double value) {
    if (std::signbit(value)) *out++ = '-';
    value = std::fabs(value);
    if (value == 0) {
        *out++ = '0';
        return out;
    }
    const Digits digits = shortest(value);
    const int n = digits.count, x = digits.exponent;
    const int exponentDigits = std::abs(x) >= 100 ? 3 : 2;
    const int scientific = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
    const int fixed = x >= 0 ? (n <= x + 1 ? x + 1 : n + 1) : 1 + 1 + (-x - 1) + n;
    if (fixed > scientific) {
        *out++ = digits.d[0];
        if (n > 1) {
            *out++ = '.';
            std::memcpy(out, digits.d + 1, size_t(n - 1));
            out += n - 1;
        }
        return out + std::snprintf(out, 8, "e%c%02d", x < 0 ? '-' : '+', std::abs(x));
    }
    if (x >= n - 1)  // a whole number: every digit of its exact value
        return out + std::snprintf(out, kShortestNumberSize, "%.0f", value);
    if (x >= 0) {
        std::memcpy(out, digits.d, size_t(x + 1));
        out += x + 1;
        *out++ = '.';
        std::memcpy(out, digits.d + x + 1, size_t(n - x - 1));
        return out + (n - x - 1);
    }
    *out++ = '0';
    *out++ = '.';
    for (int i = 0; i < -x - 1; ++i) *out++ = '0';
    std::memcpy(out, digits.d, size_t(n));
    return out + n;
}

}  // namespace platform
