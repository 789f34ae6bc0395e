#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace platform {

// Generic-password items by service and account. A failure is reported to the caller; the value is never
// written anywhere else instead.
class SecureStore {
 public:
  virtual ~SecureStore() = default;

  // nullopt when there is no such item.
  virtual Result<std::optional<std::string>> read(const std::string& service, const std::string& account) = 0;
  // Creates the item or replaces its value.
  virtual Status store(const std::string& service, const std::string& account, const std::string& value) = 0;
  // Removing an item that does not exist succeeds.
  virtual Status remove(const std::string& service, const std::string& account) = 0;

  // The process's store, installed at start-up (or by a test).
  static SecureStore& standard();
  static void setStandard(std::shared_ptr<SecureStore> store);
};

inline constexpr const char* kSecureStoreErrorDomain = "SecureStore";

}  // namespace platform
