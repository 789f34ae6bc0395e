#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Texts are UTF-8 everywhere; these helpers are for the places that count or index UTF-16 code units.

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// Invalid bytes become U+FFFD.
std::u16string toUtf16(std::string_view utf8);

// An unpaired surrogate becomes U+FFFD, as UTF-8 cannot hold it.
std::string fromUtf16(std::u16string_view utf16);

// Appends the UTF-8 bytes of one code point (a surrogate becomes U+FFFD).
void appendUtf8(std::string& out, char32_t codePoint);

// The number of UTF-16 code units of the text (a character above U+FFFF counts two).
size_t utf16Length(std::string_view utf8);

// The byte offset in the UTF-8 text where the character holding UTF-16 unit `index` begins (an index inside
// a pair gives the character after it); the text's size for an index at or past its end. Invalid bytes count
// one unit each, as toUtf16 replaces each with U+FFFD.
size_t utf8OffsetOfUtf16Index(std::string_view utf8, size_t index);

}  // namespace platform
