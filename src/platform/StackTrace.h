#pragma once
// The calling thread's stack as text, one frame a line, innermost first; for error log lines.
#include <string>

namespace platform {

// Leaves out the innermost `skip` frames besides this function's own.
std::string stackTrace(int skip = 0);

}  // namespace platform
