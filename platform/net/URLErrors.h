#pragma once

#include <string>

#include "platform/foundation/Error.h"

namespace platform {

// Codes of the URL-loading domain beyond the ones callers compare against.
namespace url_error {
inline constexpr int kUnknown = -1;
inline constexpr int kHTTPTooManyRedirects = -1007;
inline constexpr int kDataLengthExceedsMaximum = -1103;
inline constexpr int kSecureConnectionFailed = -1200;
inline constexpr int kServerCertificateUntrusted = -1202;
}  // namespace url_error

// An error of the URL-loading domain with its usual description; the failing address goes into the user
// info under "NSErrorFailingURLStringKey".
Error makeURLError(int code, const std::string& url);

}  // namespace platform
