/*
 * Parses an address by cutting pieces off one view of the text: the scheme, then the fragment, the
 * query, and last the authority and path. The order matters, because a "#" ends the query and a
 * "?" ends the path or authority. The character check covers the whole text first, so the later
 * steps meet only permitted characters. Parts are stored as written, neither unescaped nor
 * lower-cased.
 */
#include "platform/web/URL.h"

#include <cctype>

namespace platform::web {
namespace {

bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isHex(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isAddressCharacter(char c) {
  if (isAlpha(c) || isDigit(c)) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case ':':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
      return true;
    default:
      return false;
  }
}

bool hasOnlyAddressCharacters(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      // The length test comes first so that the digits are never read past the end: in "a%4", i is
      // 1 and i + 2 equals the size 3, so the text is refused.
      if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
      i += 2;
    } else if (!isAddressCharacter(text[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Where char is signed, a byte above 127 would reach tolower as a negative value, which is
    // undefined; the cast prevents that.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::optional<URL> URL::fromString(std::string_view text) {
  if (!hasOnlyAddressCharacters(text)) return std::nullopt;
  const size_t colon = text.find(':');
  // A colon found beyond index 0 proves the text is not empty, so text[0] can be read.
  if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0])) return std::nullopt;
  for (size_t i = 1; i < colon; ++i) {
    const char c = text[i];
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }

  URL url;
  url.text_ = std::string(text);
  url.scheme_ = std::string(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);

  if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
    url.fragment_ = std::string(rest.substr(hash + 1));
    if (url.fragment_->find('#') != std::string::npos) return std::nullopt;
    rest = rest.substr(0, hash);
  }
  // Brackets belong to an IPv6 host only.
  const size_t authorityEnd = rest.starts_with("//") ? rest.find_first_of("/?", 2) : 0;
  if (url.fragment_ && url.fragment_->find_first_of("[]") != std::string::npos) return std::nullopt;
  if (authorityEnd != std::string_view::npos &&
      rest.find_first_of("[]", authorityEnd) != std::string_view::npos) {
    return std::nullopt;
  }
  if (const size_t question = rest.find('?'); question != std::string_view::npos) {
    url.query_ = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    url.path_ = slash == std::string_view::npos ? std::string() : std::string(rest.substr(slash));
    // The last "@" ends the user information, so the authority "a@b:80" has the host "b".
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view portText;
    if (authority.starts_with('[')) {
      const size_t close = authority.find(']');
      if (close == std::string_view::npos) return std::nullopt;
      // For "[::1]:8080", close is 4, the host becomes "::1" and ":8080" is left for the port.
      url.host_ = std::string(authority.substr(1, close - 1));
      std::string_view after = authority.substr(close + 1);
      if (!after.empty()) {
        if (after[0] != ':') return std::nullopt;
        portText = after.substr(1);
      }
    } else {
      const size_t portColon = authority.find(':');
      url.host_ = std::string(authority.substr(0, portColon));
      if (portColon != std::string_view::npos) portText = authority.substr(portColon + 1);
      if (url.host_.find_first_of("[]") != std::string::npos) return std::nullopt;
    }
    if (!portText.empty()) {
      // Five digits at most keep the sum well inside an int. "99999" gets past this test and fails
      // the range check below, while "000080" is refused for its length.
      if (portText.size() > 5) return std::nullopt;
      int port = 0;
      for (char c : portText) {
        if (!isDigit(c)) return std::nullopt;
        port = port * 10 + (c - '0');
      }
      if (port > 65535) return std::nullopt;
      url.port_ = port;
    }
  } else {
    url.path_ = std::string(rest);
  }
  return url;
}

std::optional<std::string> URL::queryValue(std::string_view name) const {
  if (!query_) return std::nullopt;
  std::string_view q = *query_;
  while (!q.empty()) {
    const size_t amp = q.find('&');
    std::string_view pair = q.substr(0, amp);
    const size_t eq = pair.find('=');
    // Names compare exactly, in their escaped form. In "a=1&b&a=2", "a" gives "1", "b" gives an
    // empty string and "c" gives nullopt.
    if (pair.substr(0, eq) == name) {
      return eq == std::string_view::npos ? std::string() : std::string(pair.substr(eq + 1));
    }
    if (amp == std::string_view::npos) break;
    q.remove_prefix(amp + 1);
  }
  return std::nullopt;
}

}  // namespace platform::web
