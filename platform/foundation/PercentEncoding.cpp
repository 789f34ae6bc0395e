/*
 * Escapes bytes for URLs through lookup tables and decodes them again. The two tables, built at
 * compile time, differ only in the punctuation they keep, and both kinds of escaping run through
 * one append routine. Decoding uses no table and checks the UTF-8 once the whole text is decoded.
 */
#include "platform/foundation/PercentEncoding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/foundation/Utf16.h"

namespace platform {
namespace {

// What one byte becomes: itself, or "%" and two upper-case hexadecimal digits.
struct Escape {
  char text[3];
  uint8_t length;
};
using EscapeTable = std::array<Escape, 256>;

// Letters and digits are kept in either table; `punctuation` adds the rest. 'A' gives "A" with
// length 1, a space (0x20) gives "%20" with length 3.
constexpr EscapeTable escapeTable(std::string_view punctuation) {
  constexpr char kHex[] = "0123456789ABCDEF";
  EscapeTable table{};
  for (int c = 0; c < 256; ++c) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      punctuation.find(static_cast<char>(c)) != std::string_view::npos;
    table[c] =
        kept ? Escape{{static_cast<char>(c), 0, 0}, 1} : Escape{{'%', kHex[c >> 4], kHex[c & 0x0f]}, 3};
  }
  return table;
}

constexpr EscapeTable kLegacyEscapes = escapeTable("-_.!~*'();/?:@&=+$,");
constexpr EscapeTable kAllEscapes = escapeTable("-_.~");

// Sized once for the worst case and trimmed after; every byte writes three characters and keeps as many
// as it needs, so the loop has no branch on the kind of byte.
void appendEscaped(std::string& out, std::string_view utf8, const EscapeTable& table) {
  const size_t start = out.size();
  // "a b" gets room for 9 bytes, fills 1 + 3 + 1 of them and is cut to 5.
  out.resize(start + 3 * utf8.size());
  char* write = out.data() + start;
  for (const char ch : utf8) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    const Escape& escape = table[static_cast<unsigned char>(ch)];
    std::memcpy(write, escape.text, 3);
    write += escape.length;
  }
  out.resize(static_cast<size_t>(write - out.data()));
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentEscapeLegacy(std::string_view utf8) {
  std::string out;
  appendPercentEscapeLegacy(out, utf8);
  return out;
}

void appendPercentEscapeLegacy(std::string& out, std::string_view utf8) {
  appendEscaped(out, utf8, kLegacyEscapes);
}

std::string percentEscapeAll(std::string_view utf8) {
  std::string out;
  appendEscaped(out, utf8, kAllEscapes);
  return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both digits must lie inside the text: for "%4", i + 2 is 2 and the size is 2, so it is
    // refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  // Checked at the end because one character may span several escapes: "%C3%A9" is valid only as a
  // whole.
  if (!isValidUtf8(out)) return std::nullopt;
  return out;
}

}  // namespace platform
