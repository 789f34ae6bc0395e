/*
 * Chooses the engine for a new web view: the installed provider's, or a headless one when none is
 * installed. The provider sits as a raw pointer in one process-wide slot behind a mutex, so its
 * owner must keep it alive while it is installed.
 */
#include "platform/web/WebEngine.h"

#include <mutex>

#include "platform/net/URLTransport.h"
#include "platform/web/HeadlessWebEngine.h"

namespace platform::web {
namespace {

struct Installed {
  std::mutex mutex;
  WebEngineProvider* provider = nullptr;
};

Installed& installed() {
  static Installed i;
  return i;
}

}  // namespace

void installWebEngineProvider(WebEngineProvider* provider) {
  auto& i = installed();
  std::lock_guard lock(i.mutex);
  i.provider = provider;
}

void uninstallWebEngineProvider(WebEngineProvider* provider) {
  auto& i = installed();
  std::lock_guard lock(i.mutex);
  // If B has replaced A, uninstalling A leaves B in place.
  if (i.provider == provider) i.provider = nullptr;
}

std::shared_ptr<WebEngine> makeWebEngine(const WebViewConfiguration& configuration) {
  WebEngineProvider* provider = nullptr;
  {
    auto& i = installed();
    std::lock_guard lock(i.mutex);
    // Only the pointer is read under the lock; makeEngine runs outside it and may therefore
    // install or uninstall a provider without deadlock.
    provider = i.provider;
  }
  if (provider) return provider->makeEngine(configuration);
  return std::make_shared<HeadlessWebEngine>(configuration, URLTransport::shared());
}

}  // namespace platform::web
