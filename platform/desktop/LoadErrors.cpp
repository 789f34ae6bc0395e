/*
 * Turns the GError of a failed page load into the error type callers compare against. The error's
 * domain picks the table and its code picks the entry, since code numbers mean something only
 * within their domain. Whatever no branch matches, a null error included, ends as
 * url_error::kUnknown.
 */
#include "platform/desktop/LoadErrors.h"

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include "platform/net/URLErrors.h"
#include "platform/web/WebError.h"

namespace platform::desktop {
namespace {

int ioErrorCode(int code) {
  switch (code) {
    case G_IO_ERROR_CANCELLED:
      return url_error::kCancelled;
    case G_IO_ERROR_TIMED_OUT:
      return url_error::kTimedOut;
    case G_IO_ERROR_CONNECTION_REFUSED:
      return url_error::kCannotConnectToHost;
    case G_IO_ERROR_NETWORK_UNREACHABLE:
    case G_IO_ERROR_HOST_UNREACHABLE:
      return url_error::kNotConnectedToInternet;
    case G_IO_ERROR_CONNECTION_CLOSED:
      return url_error::kNetworkConnectionLost;
    case G_IO_ERROR_NOT_SUPPORTED:
      return url_error::kUnsupportedURL;
    default:
      return url_error::kUnknown;
  }
}

int webKitNetworkCode(int code) {
  switch (code) {
    case WEBKIT_NETWORK_ERROR_CANCELLED:
      return url_error::kCancelled;
    case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL:
      return url_error::kUnsupportedURL;
    case WEBKIT_NETWORK_ERROR_TRANSPORT:
      return url_error::kCannotConnectToHost;
    default:
      return url_error::kUnknown;
  }
}

}  // namespace

Error urlErrorFromLoadError(const GError* error, const std::string& failingAddress) {
  if (!error) return makeURLError(url_error::kUnknown, failingAddress);
  // The domains are quarks obtained by a call at run time, so they are compared one after another
  // and cannot be the cases of a switch.
  if (error->domain == G_IO_ERROR) return makeURLError(ioErrorCode(error->code), failingAddress);
  if (error->domain == G_RESOLVER_ERROR)
    return makeURLError(url_error::kNotConnectedToInternet, failingAddress);
  if (error->domain == G_TLS_ERROR) return makeURLError(url_error::kSecureConnectionFailed, failingAddress);
  if (error->domain == WEBKIT_NETWORK_ERROR)
    return makeURLError(webKitNetworkCode(error->code), failingAddress);
  // The one result outside the URL errors: it carries the frame-load domain and no failing
  // address. Other policy codes fall through to kUnknown.
  if (error->domain == WEBKIT_POLICY_ERROR &&
      error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) {
    return Error::make(web::web_error::kFrameLoadDomain, web::web_error::kFrameLoadInterruptedByPolicyChange,
                       "Frame load interrupted");
  }
  return makeURLError(url_error::kUnknown, failingAddress);
}

}  // namespace platform::desktop
