#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// URL-loading error codes that callers compare against.
namespace url_error {
inline constexpr int kCancelled = -999;
inline constexpr int kBadURL = -1000;
inline constexpr int kTimedOut = -1001;
inline constexpr int kUnsupportedURL = -1002;
inline constexpr int kCannotFindHost = -1003;
inline constexpr int kCannotConnectToHost = -1004;
inline constexpr int kNetworkConnectionLost = -1005;
inline constexpr int kNotConnectedToInternet = -1009;
inline constexpr int kBadServerResponse = -1011;
inline constexpr const char* kDomain = "NSURLErrorDomain";
}  // namespace url_error

struct Error {
  std::string domain;
  int code = 0;
  std::string description;
  std::map<std::string, std::string> userInfo;

  static Error make(std::string domain, int code, std::string description) {
    return Error{std::move(domain), code, std::move(description), {}};
  }
};

// A value or an error; errors cross module boundaries as values, never as exceptions.
template <typename T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(v_); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return std::get<T>(v_); }
  T& value() & { return std::get<T>(v_); }
  T&& value() && { return std::get<T>(std::move(v_)); }
  const Error& error() const { return std::get<Error>(v_); }

 private:
  std::variant<T, Error> v_;
};

struct Ok {};
using Status = Result<Ok>;
inline Status okStatus() {
  return Ok{};
}

}  // namespace platform
