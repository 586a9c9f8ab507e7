#include "platform/StackTrace.h"

namespace platform {

// WebAssembly keeps its stack to itself: the error report shows the message alone.
std::string stackTrace(int) {
    return {};
}

}  // namespace platform
