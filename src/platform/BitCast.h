#pragma once
// The bits of one value read as another type of the same size, as std::bit_cast does; not every
// standard library the game is built with has it (the web build's has not).
#include <cstring>
#include <type_traits>

namespace platform {

template <class To, class From>
To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace platform
