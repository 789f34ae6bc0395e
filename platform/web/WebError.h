#pragma once

namespace platform::web {

// Errors of the web engine itself, beside the URL-loading codes of platform/foundation/Error.h.
namespace web_error {
inline constexpr const char* kDomain = "WKErrorDomain";
inline constexpr int kWebViewInvalidated = 3;
inline constexpr int kJavaScriptExceptionOccurred = 4;
// A navigation the delegate cancelled after its load had started (a refused redirect).
inline constexpr const char* kFrameLoadDomain = "WebKitErrorDomain";
inline constexpr int kFrameLoadInterruptedByPolicyChange = 102;
}  // namespace web_error

}  // namespace platform::web
