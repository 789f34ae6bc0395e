#pragma once

#include <map>
#include <mutex>
#include <utility>

#include "platform/foundation/SecureStore.h"

namespace platform {

// Items in memory, for tests; failNextOperations() makes the next calls fail as a locked keyring would, and
// refuseWrites() makes every store and remove fail while reads still work.
class MemorySecureStore final : public SecureStore {
 public:
  Result<std::optional<std::string>> read(const std::string& service, const std::string& account) override;
  Status store(const std::string& service, const std::string& account, const std::string& value) override;
  Status remove(const std::string& service, const std::string& account) override;

  void failNextOperations(int count);
  void refuseWrites(bool refuse);
  size_t itemCount() const;

 private:
  bool consumeFailure();

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> items_;
  int failures_ = 0;
  bool refuseWrites_ = false;
};

}  // namespace platform
