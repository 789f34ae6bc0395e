/*
 * Converts between UTF-8 and UTF-16 and counts in UTF-16 units, with one strict decoder under the
 * functions that read UTF-8. On a bad sequence isValidUtf8 stops, while the others put U+FFFD in
 * its place and go on. Sharing that step keeps utf16Length and utf8OffsetOfUtf16Index in line with
 * what toUtf16 produces.
 */
#include "platform/foundation/Utf16.h"

#include <optional>

namespace platform {
namespace {

// Decodes the character at `pos` and moves past it; nullopt (moving one byte) for an invalid sequence.
std::optional<char32_t> decodeOne(std::string_view text, size_t& pos) {
  // `pos` must be below text.size(); the callers' loops check it.
  const auto lead = static_cast<unsigned char>(text[pos]);
  ++pos;
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  // The smallest value that needs this length: 0xc0 0x80 decodes to 0, below 0x80, and is refused
  // as overlong.
  char32_t min = 0;
  if ((lead & 0xe0) == 0xc0) {
    extra = 1, cp = lead & 0x1f, min = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    extra = 2, cp = lead & 0x0f, min = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  if (pos + extra > text.size()) return std::nullopt;
  for (int i = 0; i < extra; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if ((c & 0xc0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: e2 82 ac goes from 0x2 to 0x82 to 0x20ac.
    cp = (cp << 6) | (c & 0x3f);
  }
  if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return std::nullopt;
  // Only a good sequence skips its continuation bytes. After a bad one the next call starts right
  // behind the lead, so a valid character there is not swallowed.
  pos += extra;
  return cp;
}

constexpr char32_t kReplacement = 0xfffd;

}  // namespace

bool isValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    if (!decodeOne(text, pos)) return false;
  }
  return true;
}

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough for the whole result: no sequence gives more units than it has bytes.
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = decodeOne(utf8, pos).value_or(kReplacement);
    if (cp >= 0x10000) {
      // U+1F600 less 0x10000 is 0xf600; its upper ten bits 0x3d and lower ten 0x200 give d83d
      // de00.
      out.push_back(static_cast<char16_t>(0xd800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xdc00 + ((cp - 0x10000) & 0x3ff)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string fromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    // Only a high surrogate directly followed by a low one is a pair; a lone one goes to
    // appendUtf8, which replaces it.
    if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < utf16.size() && utf16[i + 1] >= 0xdc00 &&
        utf16[i + 1] <= 0xdfff) {
      appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xd800) << 10) + (char32_t(utf16[i + 1]) - 0xdc00));
      ++i;
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp >= 0xd800 && cp <= 0xdfff) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  }
}

size_t utf16Length(std::string_view utf8) {
  size_t count = 0;
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = decodeOne(utf8, pos).value_or(kReplacement);
    count += cp >= 0x10000 ? 2 : 1;
  }
  return count;
}

size_t utf8OffsetOfUtf16Index(std::string_view utf8, size_t index) {
  size_t units = 0;
  size_t pos = 0;
  // For "a", U+1F600, "b" and index 2, units go 0, 1, 3 while pos goes 0, 1, 5, so the result is
  // 5.
  while (pos < utf8.size() && units < index) {
    const char32_t cp = decodeOne(utf8, pos).value_or(kReplacement);
    units += cp >= 0x10000 ? 2 : 1;
  }
  return pos;
}

}  // namespace platform
