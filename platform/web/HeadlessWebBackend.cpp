/*
 * Makes headless engines over one shared transport and remembers them weakly, so that the web view
 * side decides how long they live. Destruction withdraws the provider that install registered.
 */
#include "platform/web/HeadlessWebBackend.h"

namespace platform::web {

HeadlessWebBackend::HeadlessWebBackend(std::shared_ptr<URLTransport> transport)
    : transport_(std::move(transport)) {}

HeadlessWebBackend::~HeadlessWebBackend() {
  uninstallWebEngineProvider(this);
}

void HeadlessWebBackend::install() {
  installWebEngineProvider(this);
}

std::shared_ptr<WebEngine> HeadlessWebBackend::makeEngine(const WebViewConfiguration& configuration) {
  auto engine = std::make_shared<HeadlessWebEngine>(configuration, transport_);
  // Holding a weak pointer keeps the list from prolonging an engine's life. Expired entries stay,
  // so enginesMade still counts them while engines and lastEngine skip them.
  made_.push_back(engine);
  return engine;
}

std::vector<std::shared_ptr<HeadlessWebEngine>> HeadlessWebBackend::engines() const {
  std::vector<std::shared_ptr<HeadlessWebEngine>> alive;
  for (const auto& weak : made_) {
    if (auto engine = weak.lock()) alive.push_back(std::move(engine));
  }
  return alive;
}

std::shared_ptr<HeadlessWebEngine> HeadlessWebBackend::lastEngine() const {
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
    if (auto engine = it->lock()) return engine;
  }
  return nullptr;
}

}  // namespace platform::web
