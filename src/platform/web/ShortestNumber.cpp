#include "platform/ShortestNumber.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// printf and strtod are slow here (their long double is done in software), and a save writes
// mostly the numbers the last one wrote: the last texts are kept by the double's bits.
struct Remembered {
    uint64_t bits = 0;
    uint8_t length = 0;  // 0: nothing remembered
    char text[kShortestNumberSize - 7];
};
Remembered remembered[4096];

}  // namespace

// This standard library has no to_chars for doubles.
char* writeShortest(char* first, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Remembered& slot = remembered[(bits * 0x9E3779B97F4A7C15ull) >> 52];
    if (slot.length != 0 && slot.bits == bits) {
        std::memcpy(first, slot.text, slot.length);
        return first + slot.length;
    }
    char* end = writeShortestPortable(first, value);
    const auto length = size_t(end - first);
    if (length <= sizeof slot.text) {
        slot.bits = bits;
        slot.length = uint8_t(length);
        std::memcpy(slot.text, first, length);
    }
    return end;
}

}  // namespace platform
