/*
 * Chooses between login and visitor cookies by whether the stored login value exists, and binds
 * either set to the portal's host. Pages get them through a script and requests through a header,
 * and both paths take the host from portalHost.
 */
#include "client/Class/My/C/QVPortalCookies.h"

#include "client/Config/QVConst.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/web/SameHost.h"
#include "platform/web/URL.h"

namespace QVPortalCookies {
namespace {

constexpr const char* kCookieField = "Cookie";

bool loggedIn() {
  return platform::SettingsStore::standard().hasValue(kUserLoginCookie);
}

void removeCookieFields(platform::URLRequest& request) {
  // Header names are case-insensitive, so a field spelled "cookie" has to go too.
  std::erase_if(request.headers, [](const auto& field) {
    return platform::web::equalsIgnoringCase(field.first, kCookieField);
  });
}

bool goesToPortal(const platform::URLRequest& request) {
  return platform::web::isAddressOnHost(request.url, portalHost());
}

}  // namespace

std::string portalHost() {
  const auto url = platform::web::URL::fromString(KWebHostQV());
  return url ? url->host() : std::string();
}

platform::web::UserScript documentCookieScript() {
  // The login state is read when the script is built; a later login or logout does not change a
  // script already handed out.
  std::string source = loggedIn() ? NSStringExtension::getDocumentCookiesStr()
                                  : NSStringExtension::getDocumentCookiesStrWithoutLogin();
  // An empty host is nobody's: without a portal host the script runs nowhere.
  return platform::web::UserScript(std::move(source), platform::web::UserScriptInjectionTime::AtDocumentStart,
                                   false, {portalHost()});
}

void addCookieHeader(platform::URLRequest& request) {
  if (!goesToPortal(request)) return;
  // Clears other spellings of the field first, so that one cookie header remains.
  removeCookieFields(request);
  request.setValueForHTTPHeaderField(kCookieField, loggedIn()
                                                       ? NSStringExtension::getUrlCookiesStr()
                                                       : NSStringExtension::getUrlCookiesStrWithoutLogin());
}

void replaceHeaders(platform::URLRequest& request, const platform::URLRequest& from) {
  request.headers = from.headers;
  // Must follow the copy, which may have brought a cookie meant for another host.
  if (!goesToPortal(request)) removeCookieFields(request);
}

}  // namespace QVPortalCookies
