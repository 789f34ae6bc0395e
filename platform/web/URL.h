#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

// An absolute address, parsed once. Only texts made of the characters an address may hold (letters, digits,
// "-._~", the delimiters ":/?#[]@!$&'()*+,;=" and "%" with two hexadecimal digits) and starting with a scheme
// form an address; a space, a non-ASCII byte, a backslash or a stray "%" does not.
class URL {
 public:
  static std::optional<URL> fromString(std::string_view text);

  // The text exactly as given.
  const std::string& absoluteString() const { return text_; }
  // As written ("HTTP" stays "HTTP"); compare with equalsIgnoringCase.
  const std::string& scheme() const { return scheme_; }
  // The host of the authority, without user information, port or IPv6 brackets; empty when the address has
  // no authority ("about:blank", "mailto:...").
  const std::string& host() const { return host_; }
  std::optional<int> port() const { return port_; }
  const std::string& path() const { return path_; }
  const std::optional<std::string>& query() const { return query_; }
  const std::optional<std::string>& fragment() const { return fragment_; }

  // The raw (still escaped) value of the first query parameter with that name.
  std::optional<std::string> queryValue(std::string_view name) const;

  bool operator==(const URL& other) const { return text_ == other.text_; }

 private:
  URL() = default;

  std::string text_;
  std::string scheme_;
  std::string host_;
  std::optional<int> port_;
  std::string path_;
  std::optional<std::string> query_;
  std::optional<std::string> fragment_;
};

// ASCII case-insensitive equality.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform::web
