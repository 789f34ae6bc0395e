#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Md5.h"

namespace platform {

// MD5 (RFC 1321) of the bytes.
Md5Digest md5(std::string_view bytes);
// MD5 of the bytes, as 32 lower-case hexadecimal digits, first byte first.
std::string md5Hex(std::string_view bytes);
// `count` bytes as lower-case hexadecimal digits, written to `out` (2 * count characters).
void writeHexLower(const unsigned char* bytes, size_t count, char* out);

// Base64 with the standard alphabet, "=" padding and no line breaks.
std::string base64Encode(std::string_view bytes);
// The same, appended to `out`.
void appendBase64(std::string& out, std::string_view bytes);

// Strict inverse of base64Encode: the length must be a multiple of 4 and only the standard alphabet may
// appear, with at most two "=" at the end. nullopt otherwise.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace platform
