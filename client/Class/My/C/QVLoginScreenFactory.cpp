/*
 * Keeps one process-wide maker and uses it to replace the window's root with a login screen.
 * setMaker has to run before the first showLoginScreen, which otherwise changes nothing.
 */
#include "client/Class/My/C/QVLoginScreenFactory.h"

#include <mutex>

#include "client/Config/FoundationClass/QVRootNavigationController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

QVLoginScreenFactory::Maker& registeredMaker() {
  // Built on first call, so registration does not depend on the initialization order of other
  // globals.
  static QVLoginScreenFactory::Maker maker;
  return maker;
}

}  // namespace

void QVLoginScreenFactory::setMaker(Maker maker) {
  registeredMaker() = std::move(maker);
}

void QVLoginScreenFactory::showLoginScreen(const std::string& url) {
  const auto& maker = registeredMaker();
  if (!maker) {
    platform::debugLog("no login screen is registered; the window stays as it is");
    return;
  }
  auto window = platform::ui::Application::shared().delegateWindow();
  if (!window) {
    platform::debugLog("no application window for the login screen");
    return;
  }
  auto login = maker(url, true);
  // A maker may decline by returning null; the current root then stays.
  if (!login) return;
  window->setRootViewController(QVRootNavigationController::make(login));
}
