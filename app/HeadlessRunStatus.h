#pragma once

#include <memory>
#include <string>

#include "platform/net/URLTransport.h"

namespace app {

// What a headless run did, for the one line it ends with. It stands between the client and the transport
// that carries its API requests and pages, and notes how the latest version check and the latest load of
// the home page ended; the login comes from the settings store.
class HeadlessRunStatus final : public platform::URLTransport {
 public:
  explicit HeadlessRunStatus(std::shared_ptr<platform::URLTransport> transport);

  std::shared_ptr<platform::URLSessionDataTask> dataTaskWithRequest(
      platform::URLRequest request, platform::DataTaskCompletion completion) override;

  // "version check answered; logged in as alice; home page loaded", or with what stood in the way:
  // "version check not answered (...)", "not logged in", "home page not loaded (...)".
  std::string line() const;

 private:
  struct Outcomes;

  std::shared_ptr<platform::URLTransport> transport_;
  // Shared with the completions, which may run after this is gone.
  std::shared_ptr<Outcomes> outcomes_;
};

}  // namespace app
