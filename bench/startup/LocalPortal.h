#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "bench/startup/ChildProcess.h"
#include "platform/foundation/Error.h"

namespace bench {

// The local portal (qv-portal) as a child process on 127.0.0.1 at a free port, its accounts in `data`; it is
// stopped with this object.
class LocalPortal {
 public:
  static platform::Result<std::unique_ptr<LocalPortal>> start(const std::filesystem::path& program,
                                                              const std::filesystem::path& data,
                                                              const std::filesystem::path& log);

  pid_t pid() const { return process_->pid(); }
  // "http://127.0.0.1:PORT": the home page's address.
  const std::string& baseAddress() const { return base_; }
  const std::string& apiAddress() const { return api_; }
  // The client's deployment settings `defaults` (a qv-config.json) with this portal's addresses, written to
  // `file`.
  platform::Status writeClientSettings(const std::filesystem::path& defaults,
                                       const std::filesystem::path& file) const;

 private:
  LocalPortal(std::unique_ptr<ChildProcess> process, std::string api);

  std::unique_ptr<ChildProcess> process_;
  std::string api_;
  std::string base_;
};

}  // namespace bench
