#pragma once

#include <initializer_list>
#include <memory>

#include "platform/web/ScriptMessageHandler.h"
#include "platform/web/WebViewConfiguration.h"

// How the client's web views that show the portal's pages are set up: scripts on but no windows opened by
// them, a process pool of their own, the portal cookies as a document-start script, selection by character.
namespace QVPortalWebConfiguration {

// The page's script messages under `names` reach `handler` through a weak forwarder, so the web view does
// not keep its owner alive.
platform::web::WebViewConfiguration make(std::weak_ptr<platform::web::ScriptMessageHandler> handler = {},
                                         std::initializer_list<const char*> names = {});

}  // namespace QVPortalWebConfiguration
