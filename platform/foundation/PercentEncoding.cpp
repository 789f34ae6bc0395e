#include "platform/foundation/PercentEncoding.h"

#include <string_view>

#include "platform/foundation/Utf16.h"

namespace platform {
namespace {

bool isAlnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

template <typename Keep>
std::string escape(std::string_view utf8, Keep keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size());
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (keep(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0f]);
    }
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentEscapeLegacy(std::string_view utf8) {
  static constexpr std::string_view kKept = "-_.!~*'();/?:@&=+$,";
  return escape(utf8,
                [](unsigned char c) { return isAlnum(c) || kKept.find(static_cast<char>(c)) != kKept.npos; });
}

std::string percentEscapeAll(std::string_view utf8) {
  static constexpr std::string_view kKept = "-_.~";
  return escape(utf8,
                [](unsigned char c) { return isAlnum(c) || kKept.find(static_cast<char>(c)) != kKept.npos; });
}

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  if (!isValidUtf8(out)) return std::nullopt;
  return out;
}

}  // namespace platform
