#pragma once
// Base64 (RFC 4648, with padding), for bytes that must travel as text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Appends the base64 of count bytes; it writes straight into room made beforehand.
void appendBase64(std::string& out, const uint8_t* bytes, size_t count);
// False, with out undefined, for text that is not base64 (whitespace included).
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out);

}  // namespace platform
