/*
 * Folds libcurl's many result codes into a smaller set of URL-loading codes with one switch, so
 * callers can tell a timeout, a missing host or a cancel apart without knowing curl. A result
 * without a case of its own comes back as kUnknown; that includes CURLE_OK, so call this only
 * after a failed transfer.
 */
#include "platform/net/CurlErrors.h"

#include <curl/curl.h>

#include <cerrno>

#include "platform/net/URLErrors.h"

namespace platform {

int urlErrorCodeForCurl(int curlCode, long osErrno) {
  switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OPERATION_TIMEDOUT:
      return url_error::kTimedOut;
    case CURLE_COULDNT_CONNECT:
      // The one case that looks at osErrno: ENETUNREACH says there is no way out at all, while
      // ECONNREFUSED falls to kCannotConnectToHost.
      return osErrno == ENETUNREACH || osErrno == ENETDOWN ? url_error::kNotConnectedToInternet
                                                           : url_error::kCannotConnectToHost;
    case CURLE_COULDNT_RESOLVE_HOST:
      return url_error::kCannotFindHost;
    case CURLE_URL_MALFORMAT:
      return url_error::kBadURL;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return url_error::kUnsupportedURL;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
      return url_error::kNetworkConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
      return url_error::kBadServerResponse;
    case CURLE_TOO_MANY_REDIRECTS:
      return url_error::kHTTPTooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION:
      return url_error::kServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
      return url_error::kSecureConnectionFailed;
    case CURLE_ABORTED_BY_CALLBACK:
      return url_error::kCancelled;
    default:
      return url_error::kUnknown;
  }
}

}  // namespace platform
