#pragma once

#include <chrono>

#include "platform/foundation/SecureStore.h"

namespace platform {

// Items in the user's Secret Service keyring (gnome-keyring, KWallet), through libsecret. Items carry the
// attributes "service" and "account" under the schema "org.qvportal.client.GenericPassword".
class LibsecretSecureStore final : public SecureStore {
 public:
  // A call that has not finished within `timeout` (an unlock prompt nobody answers, a service that never
  // replies) is cancelled and reported as a failure.
  explicit LibsecretSecureStore(std::chrono::milliseconds timeout = std::chrono::seconds(30));

  Result<std::optional<std::string>> read(const std::string& service, const std::string& account) override;
  Status store(const std::string& service, const std::string& account, const std::string& value) override;
  Status remove(const std::string& service, const std::string& account) override;

 private:
  std::chrono::milliseconds timeout_;
};

}  // namespace platform
