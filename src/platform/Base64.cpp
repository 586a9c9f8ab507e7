/*
 * Converts bytes to padded Base64 text and back, three bytes to four digits at a time. Encoding
 * appends to its output, while decoding replaces it and accepts no line breaks, spaces or missing
 * padding.
 */
#include "platform/Base64.h"

namespace platform {
namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int digitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

void appendBase64(std::string& out, const uint8_t* b, size_t count) {
    const size_t at = out.size();
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 = 2 groups, so 8 characters.
    out.resize(at + (count + 2) / 3 * 4);
    char* o = out.data() + at;
    size_t i = 0;
    // Adding to `i` rather than subtracting from the unsigned `count` keeps counts of 0 and 1 from
    // wrapping.
    for (; i + 2 < count; i += 3) {
        const uint32_t n = uint32_t(b[i]) << 16 | uint32_t(b[i + 1]) << 8 | b[i + 2];
        *o++ = kDigits[n >> 18];
        *o++ = kDigits[(n >> 12) & 63];
        *o++ = kDigits[(n >> 6) & 63];
        *o++ = kDigits[n & 63];
    }
    if (i < count) {
        // One byte left gives two digits and "==", two give three digits and "=". The single byte
        // 0x4D becomes "TQ==".
        const bool two = i + 1 < count;
        const uint32_t n = uint32_t(b[i]) << 16 | (two ? uint32_t(b[i + 1]) << 8 : 0);
        *o++ = kDigits[n >> 18];
        *o++ = kDigits[(n >> 12) & 63];
        *o++ = two ? kDigits[(n >> 6) & 63] : '=';
        *o++ = '=';
    }
}

// After a false answer `out` may still hold the groups decoded before the bad one.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int v = digitValue(c);
            // Padding may stand only at the end of the last group: "TQ==" passes, "TQ=A" does not.
            if (c == '=' && last && k >= 2 && (k == 3 || text[i + 3] == '=')) {
                ++pad;
                v = 0;
            } else if (v < 0 || pad > 0) {
                return false;
            }
            n = n << 6 | uint32_t(v);
        }
        out.push_back(uint8_t(n >> 16));
        if (pad < 2) out.push_back(uint8_t(n >> 8));
        if (pad < 1) out.push_back(uint8_t(n));
    }
    return true;
}

}  // namespace platform
