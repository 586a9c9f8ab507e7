/*
 * Captures up to 64 frames of the calling thread, has the C library turn them into symbol lines,
 * and rewrites those whose C++ name can be demangled.
 */
#include "platform/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace platform {
namespace {

// "binary(_ZN3fooEv+0x1a) [0x55d0c]" becomes "foo() (binary+0x1a)" where the name is known.
std::string readable(const char* symbol) {
    std::string line(symbol);
    const size_t open = line.find('(');
    const size_t plus = line.find('+', open);
    // A line without a name, such as "binary(+0x1a)", has nothing to demangle and is returned as
    // it came.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    const std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !name) return line;
    return std::string(name.get()) + " (" + line.substr(0, open) +
           line.substr(plus, line.find(')', plus) - plus) + ")";
}

}  // namespace

std::string stackTrace(int skip) {
    void* frames[64];
    const int count = backtrace(frames, 64);
    // The pointers and their strings share one allocated block, so a single free releases them
    // all.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string out;
    if (!symbols) return out;
    // Frame 0 is stackTrace itself; a skip past the last frame gives an empty text.
    for (int i = 1 + skip; i < count; ++i) {
        out += "  at ";
        out += readable(symbols.get()[i]);
        out += '\n';
    }
    return out;
}

}  // namespace platform
