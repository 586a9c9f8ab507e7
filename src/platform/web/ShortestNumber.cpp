#include "platform/ShortestNumber.h"

namespace platform {

// This standard library has no to_chars for doubles.
char* writeShortest(char* first, double value) {
    return writeShortestPortable(first, value);
}

}  // namespace platform
