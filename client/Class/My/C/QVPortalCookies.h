#pragma once

#include <string>

#include "platform/net/URLRequest.h"
#include "platform/web/UserScript.h"

// How the login state reaches the portal's pages, and only them: the login cookies while "userLoginCookie"
// is stored, the visitor cookies otherwise, as a document-start script for frames on the portal's host and
// as a "Cookie" header on requests to that host.
namespace QVPortalCookies {

// The host of KWebHostQV; empty when the base address does not parse.
std::string portalHost();

// The document-start script for all frames, run only in documents whose host is the portal's.
platform::web::UserScript documentCookieScript();

// Sets the "Cookie" header when the request goes to the portal's host; other requests get none.
void addCookieHeader(platform::URLRequest& request);

// Gives `request` the header fields of `from` in place of its own, without a "Cookie" header unless the
// request goes to the portal's host.
void replaceHeaders(platform::URLRequest& request, const platform::URLRequest& from);

}  // namespace QVPortalCookies
