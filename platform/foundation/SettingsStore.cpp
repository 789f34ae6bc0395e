/*
 * Keeps the process-wide settings store in one holder behind a mutex, with a MemorySettingsStore
 * made on request when none is installed.
 */
#include "platform/foundation/SettingsStore.h"

#include <mutex>

#include "platform/foundation/MemorySettingsStore.h"

namespace platform {
namespace {

struct Standard {
  std::mutex mutex;
  std::shared_ptr<SettingsStore> store;
};

Standard& standardHolder() {
  static Standard s;
  return s;
}

}  // namespace

SettingsStore& SettingsStore::standard() {
  auto& s = standardHolder();
  std::lock_guard lock(s.mutex);
  // Made once and then shared by later requests, until setStandard replaces it.
  if (!s.store) s.store = std::make_shared<MemorySettingsStore>();
  return *s.store;
}

void SettingsStore::setStandard(std::shared_ptr<SettingsStore> store) {
  auto& s = standardHolder();
  std::lock_guard lock(s.mutex);
  s.store = std::move(store);
}

}  // namespace platform
