#pragma once

#include <memory>
#include <vector>

#include "platform/net/URLTransport.h"
#include "platform/web/HeadlessWebEngine.h"
#include "platform/web/WebEngine.h"

namespace platform::web {

// Gives every new web view a headless engine on one transport, and lets a test find those engines. While it
// lives and is installed, web views are made with it.
class HeadlessWebBackend final : public WebEngineProvider {
 public:
  explicit HeadlessWebBackend(std::shared_ptr<URLTransport> transport);
  ~HeadlessWebBackend() override;
  HeadlessWebBackend(const HeadlessWebBackend&) = delete;
  HeadlessWebBackend& operator=(const HeadlessWebBackend&) = delete;

  void install();

  std::shared_ptr<WebEngine> makeEngine(const WebViewConfiguration& configuration) override;

  // The engines still alive, oldest first.
  std::vector<std::shared_ptr<HeadlessWebEngine>> engines() const;
  // The newest engine still alive.
  std::shared_ptr<HeadlessWebEngine> lastEngine() const;
  size_t enginesMade() const { return made_.size(); }

 private:
  std::shared_ptr<URLTransport> transport_;
  std::vector<std::weak_ptr<HeadlessWebEngine>> made_;
};

}  // namespace platform::web
