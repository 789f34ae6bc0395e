/*
 * Keeps the process-wide secure store in one holder behind a mutex, with a MemorySecureStore made
 * on request when none is installed.
 */
#include "platform/foundation/SecureStore.h"

#include <mutex>

#include "platform/foundation/MemorySecureStore.h"

namespace platform {
namespace {

struct Standard {
  std::mutex mutex;
  std::shared_ptr<SecureStore> store;
};

Standard& standardHolder() {
  static Standard s;
  return s;
}

}  // namespace

SecureStore& SecureStore::standard() {
  auto& s = standardHolder();
  std::lock_guard lock(s.mutex);
  // Installing null leads here again: the next request makes a fresh store.
  if (!s.store) s.store = std::make_shared<MemorySecureStore>();
  return *s.store;
}

void SecureStore::setStandard(std::shared_ptr<SecureStore> store) {
  auto& s = standardHolder();
  std::lock_guard lock(s.mutex);
  s.store = std::move(store);
}

}  // namespace platform
