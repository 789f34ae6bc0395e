/*
 * Turns an error code into an Error of the URL-loading domain, pairing it with a fixed text and
 * the address that failed.
 */
#include "platform/net/URLErrors.h"

namespace platform {
namespace {

// Returns string literals, so the pointer never dangles. A code without a case, kUnknown among
// them, gets the default text, while makeURLError() keeps the number: -1 gives an error with code
// -1 and "An unknown error occurred."
const char* describe(int code) {
  switch (code) {
    case url_error::kCancelled:
      return "cancelled";
    case url_error::kBadURL:
      return "bad URL";
    case url_error::kTimedOut:
      return "The request timed out.";
    case url_error::kUnsupportedURL:
      return "unsupported URL";
    case url_error::kCannotFindHost:
      return "A server with the specified hostname could not be found.";
    case url_error::kCannotConnectToHost:
      return "Could not connect to the server.";
    case url_error::kNetworkConnectionLost:
      return "The network connection was lost.";
    case url_error::kNotConnectedToInternet:
      return "The Internet connection appears to be offline.";
    case url_error::kHTTPTooManyRedirects:
      return "too many HTTP redirects";
    case url_error::kDataLengthExceedsMaximum:
      return "The answer is longer than the request accepts.";
    case url_error::kBadServerResponse:
      return "The server returned a bad response.";
    case url_error::kSecureConnectionFailed:
      return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case url_error::kServerCertificateUntrusted:
      return "The certificate for this server is invalid.";
    default:
      return "An unknown error occurred.";
  }
}

}  // namespace

Error makeURLError(int code, const std::string& url) {
  Error error = Error::make(url_error::kDomain, code, describe(code));
  // Set even for an empty address, so the key is present in every error made here.
  error.userInfo["NSErrorFailingURLStringKey"] = url;
  return error;
}

}  // namespace platform
