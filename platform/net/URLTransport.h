#pragma once

#include <memory>

#include "platform/net/URLSessionDataTask.h"

namespace platform {

// What sends requests: the libcurl session, or a scripted one in tests.
class URLTransport {
 public:
  virtual ~URLTransport() = default;

  // A new suspended task; the caller resumes it.
  virtual std::shared_ptr<URLSessionDataTask> dataTaskWithRequest(URLRequest request,
                                                                  DataTaskCompletion completion) = 0;

  // The process's shared session (a libcurl session with the default configuration unless one was set).
  static std::shared_ptr<URLTransport> shared();
  static void setShared(std::shared_ptr<URLTransport> transport);
};

}  // namespace platform
