#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The legacy escaping of text for a URL: letters, digits and the punctuation RFC 2396 allows in a URL
// ("-_.!~*'()" and ";/?:@&=+$,") stay; every other byte (space, control characters, quotes, braces, "%",
// "#", every byte of a non-ASCII character) becomes "%" and two upper-case hexadecimal digits. The result
// is pure ASCII.
std::string percentEscapeLegacy(std::string_view utf8);
// The same escaping, appended to `out`.
void appendPercentEscapeLegacy(std::string& out, std::string_view utf8);

// Escaping for a value inside another address: only letters, digits and "-_.~" stay.
std::string percentEscapeAll(std::string_view utf8);

// Replaces every "%XX" by its byte. nullopt when a "%" is not followed by two hexadecimal digits or the
// result is not valid UTF-8.
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace platform
