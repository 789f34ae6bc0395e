#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/URLTransport.h"

namespace platform {

struct URLSessionConfiguration {
  // A proxy address ("http://host:port"). Without one the session connects directly, whatever the
  // environment's proxy variables say.
  std::optional<std::string> proxy;
  // Idle connections kept for reuse, and connections open at once to one host.
  long maxConnectionsPerHost = 6;
  // A CA bundle to trust instead of the system's (peer and host verification stay on).
  std::optional<std::string> caBundlePath;
};

// A URL session on libcurl. One thread of its own runs every transfer through a curl multi handle (so
// connections are reused between requests) and, between rounds of I/O, the completions, in the order they
// were delivered: it is the session's callback thread, never the main queue. An answer thus reaches its
// completion on the thread that read it; a completion that blocks holds up the session's other transfers,
// so long work goes to another queue. Destroying the session cancels what is still running; do not destroy
// it from its own callback thread.
class URLSession final : public URLTransport {
 public:
  explicit URLSession(URLSessionConfiguration configuration = {});
  ~URLSession() override;
  URLSession(const URLSession&) = delete;
  URLSession& operator=(const URLSession&) = delete;

  std::shared_ptr<URLSessionDataTask> dataTaskWithRequest(URLRequest request,
                                                          DataTaskCompletion completion) override;

  // Cancels every task; tasks made afterwards fail with the cancelled error.
  void invalidateAndCancel();
  bool isCallbackThread() const;

  struct Engine;

 private:
  std::shared_ptr<Engine> engine_;
};

// Whether the text is an absolute http or https address that may be sent as it stands (no spaces, no
// characters outside those an address allows, every "%" followed by two hexadecimal digits).
bool isValidHTTPURL(const std::string& url);

}  // namespace platform
