/*
 * Assembles the configuration for a portal web view: script settings, a fresh process pool, and a
 * content controller holding the cookie script and the message handlers. The cookie script takes
 * the login state of the moment make is called.
 */
#include "client/Class/My/C/QVPortalWebConfiguration.h"

#include "client/Class/My/C/QVPortalCookies.h"
#include "client/Class/My/C/QVWeakScriptMessageHandler.h"

namespace QVPortalWebConfiguration {

platform::web::WebViewConfiguration make(std::weak_ptr<platform::web::ScriptMessageHandler> handler,
                                         std::initializer_list<const char*> names) {
  platform::web::WebViewConfiguration configuration;
  configuration.preferences.javaScriptEnabled = true;
  configuration.preferences.javaScriptCanOpenWindowsAutomatically = false;
  configuration.processPool = std::make_shared<platform::web::ProcessPool>();
  auto content = std::make_shared<platform::web::UserContentController>();
  content->addUserScript(QVPortalCookies::documentCookieScript());
  // Without names no forwarder is made and `handler` goes unused.
  if (names.size() > 0) {
    // One forwarder serves all the names; the receiver tells them apart by the message's name.
    auto forwarder = std::make_shared<QVWeakScriptMessageHandler>(std::move(handler));
    for (const char* name : names) content->addScriptMessageHandler(forwarder, name);
  }
  configuration.userContentController = content;
  configuration.selectionGranularity = platform::web::SelectionGranularity::Character;
  return configuration;
}

}  // namespace QVPortalWebConfiguration
