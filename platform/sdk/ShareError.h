#pragma once

#include <string>

#include "platform/foundation/Error.h"

namespace platform::sdk {

inline constexpr const char* kShareErrorDomain = "ShareSDKErrorDomain";

// The codes of the SDK's errors.
namespace share_error {
inline constexpr int kNotSetUp = 1;
inline constexpr int kInsecureContent = 2;
inline constexpr int kPlatformFailure = 3;
// No application is installed for the platform's address scheme.
inline constexpr int kNotInstalled = 4;
inline constexpr int kNotSupported = 5;
}  // namespace share_error

// An error of the SDK; its userInfo "message" holds the text the client shows.
Error shareError(int code, const std::string& message);

}  // namespace platform::sdk
