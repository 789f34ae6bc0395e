#include "platform/foundation/MemorySecureStore.h"

namespace platform {
namespace {

Error lockedError() {
  return Error::make(kSecureStoreErrorDomain, 1, "the secure store is not available");
}

}  // namespace

bool MemorySecureStore::consumeFailure() {
  if (failures_ <= 0) return false;
  --failures_;
  return true;
}

Result<std::optional<std::string>> MemorySecureStore::read(const std::string& service,
                                                           const std::string& account) {
  std::lock_guard lock(mutex_);
  if (consumeFailure()) return lockedError();
  auto it = items_.find({service, account});
  if (it == items_.end()) return std::optional<std::string>();
  return std::optional<std::string>(it->second);
}

Status MemorySecureStore::store(const std::string& service, const std::string& account,
                                const std::string& value) {
  std::lock_guard lock(mutex_);
  if (consumeFailure() || refuseWrites_) return lockedError();
  items_[{service, account}] = value;
  return okStatus();
}

Status MemorySecureStore::remove(const std::string& service, const std::string& account) {
  std::lock_guard lock(mutex_);
  if (consumeFailure() || refuseWrites_) return lockedError();
  items_.erase({service, account});
  return okStatus();
}

void MemorySecureStore::failNextOperations(int count) {
  std::lock_guard lock(mutex_);
  failures_ = count;
}

void MemorySecureStore::refuseWrites(bool refuse) {
  std::lock_guard lock(mutex_);
  refuseWrites_ = refuse;
}

size_t MemorySecureStore::itemCount() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace platform
