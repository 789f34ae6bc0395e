/*
 * Screens an address before the system opener gets it: a refused one is logged and answered with
 * false at once, without the system being asked.
 */
#include "client/Class/My/C/QVAppOpener.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/web/SystemOpenerPolicy.h"

namespace QVAppOpener {

void openURL(const std::string& url, std::function<void(bool)> complete) {
  if (!platform::web::mayHandToSystemOpener(url)) {
    platform::debugLog("not handed to another application: the address may not leave the client");
    if (complete) complete(false);
    return;
  }
  platform::ui::Application::shared().openURL(url, std::move(complete));
}

}  // namespace QVAppOpener
