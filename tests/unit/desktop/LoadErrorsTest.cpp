/*
 * Checks how GLib and WebKit load failures become the domain, code and failing URL that callers
 * compare, and how website data type names become WebKit's flag bits. Both are plain conversions
 * from input to result; the tests share no state beyond the table's row type.
 */
#include "platform/desktop/LoadErrors.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include "platform/desktop/DesktopWebsiteDataStore.h"
#include "platform/net/URLErrors.h"
#include "platform/web/WebError.h"

using platform::desktop::DesktopWebsiteDataStore;
using platform::desktop::urlErrorFromLoadError;
namespace url_error = platform::url_error;

namespace {

// One GError and the URL error code it must become. Error codes are unique only within their
// domain, so a row needs both the quark and the code.
struct Case {
  GQuark domain;
  int code;
  int expected;
};

TEST(LoadErrorsTest, LoadErrorsBecomeTheCodesCallersCompareAgainst) {
  // The domain macros call functions that return a quark, so the table is filled at run time and
  // cannot be constexpr. The two FAILED rows hold the general failures, which end as kUnknown.
  const Case cases[] = {
      {G_RESOLVER_ERROR, G_RESOLVER_ERROR_NOT_FOUND, url_error::kNotConnectedToInternet},
      {G_RESOLVER_ERROR, G_RESOLVER_ERROR_TEMPORARY_FAILURE, url_error::kNotConnectedToInternet},
      {G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE, url_error::kNotConnectedToInternet},
      {G_IO_ERROR, G_IO_ERROR_HOST_UNREACHABLE, url_error::kNotConnectedToInternet},
      {G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED, url_error::kCannotConnectToHost},
      {G_IO_ERROR, G_IO_ERROR_TIMED_OUT, url_error::kTimedOut},
      {G_IO_ERROR, G_IO_ERROR_CANCELLED, url_error::kCancelled},
      {G_IO_ERROR, G_IO_ERROR_CONNECTION_CLOSED, url_error::kNetworkConnectionLost},
      {G_TLS_ERROR, G_TLS_ERROR_BAD_CERTIFICATE, url_error::kSecureConnectionFailed},
      {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED, url_error::kCancelled},
      {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL, url_error::kUnsupportedURL},
      {WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FAILED, url_error::kUnknown},
      {G_IO_ERROR, G_IO_ERROR_FAILED, url_error::kUnknown},
  };
  for (const auto& c : cases) {
    // The test owns the error and frees it at the end of each pass.
    GError* error = g_error_new_literal(c.domain, c.code, "failed");
    const auto mapped = urlErrorFromLoadError(error, "http://127.0.0.1:1/x");
    // The result has one domain whichever library the error came from.
    EXPECT_EQ(mapped.domain, url_error::kDomain) << g_quark_to_string(c.domain) << " " << c.code;
    EXPECT_EQ(mapped.code, c.expected) << g_quark_to_string(c.domain) << " " << c.code;
    // The URL comes from the second argument, as a GError carries none. at() throws on a missing
    // key, which fails the test.
    EXPECT_EQ(mapped.userInfo.at("NSErrorFailingURLStringKey"), "http://127.0.0.1:1/x");
    g_error_free(error);
  }
}

TEST(LoadErrorsTest, APolicyInterruptionIsTheFrameLoadError) {
  GError* error = g_error_new_literal(
      WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE, "interrupted");
  // Freed before the checks, so the result must not point into the error.
  const auto mapped = urlErrorFromLoadError(error, "http://127.0.0.1/");
  g_error_free(error);
  EXPECT_EQ(mapped.domain, platform::web::web_error::kFrameLoadDomain);
  EXPECT_EQ(mapped.code, platform::web::web_error::kFrameLoadInterruptedByPolicyChange);
}

TEST(LoadErrorsTest, EveryWebsiteDataTypeNameHasItsWebKitType) {
  // The flags are combined with OR, so a name without a mapping would leave its bit out and break
  // the equality.
  const auto all =
      DesktopWebsiteDataStore::webKitTypes(platform::web::WebsiteDataStore::allWebsiteDataTypes());
  EXPECT_EQ(all, WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE |
                     WEBKIT_WEBSITE_DATA_OFFLINE_APPLICATION_CACHE | WEBKIT_WEBSITE_DATA_SESSION_STORAGE |
                     WEBKIT_WEBSITE_DATA_LOCAL_STORAGE | WEBKIT_WEBSITE_DATA_WEBSQL_DATABASES |
                     WEBKIT_WEBSITE_DATA_INDEXEDDB_DATABASES | WEBKIT_WEBSITE_DATA_COOKIES);
  // An unknown name adds no bit and does not spoil the known one beside it.
  EXPECT_EQ(DesktopWebsiteDataStore::webKitTypes({platform::web::WKWebsiteDataTypeCookies, "NoSuchType"}),
            WEBKIT_WEBSITE_DATA_COOKIES);
  // No names means no bits, not a default set.
  EXPECT_EQ(DesktopWebsiteDataStore::webKitTypes({}), 0);
}

}  // namespace
