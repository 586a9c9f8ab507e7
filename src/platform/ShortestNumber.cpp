/*
 * Writes a double's shortest round-trip text through std::to_chars, without a terminator.
 */
#include "platform/ShortestNumber.h"

#include <charconv>

namespace platform {

char* writeShortest(char* first, double value) {
    return std::to_chars(first, first + kShortestNumberSize, value).ptr;
}

}  // namespace platform
