/*
 * Keeps site data in memory and handles a removal in two steps: the request is logged at once, and
 * the erasing happens later in a block on the main queue. A removal goes from removeDataOfTypes
 * through post to finish, or waits in held_ until completeHeldRemovals posts it. One mutex guards
 * the containers and the hold flag. Completions run outside it, so they may call back into the
 * store.
 */
#include "platform/web/HeadlessWebsiteDataStore.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"

namespace platform::web {

void HeadlessWebsiteDataStore::removeDataOfTypes(const std::set<std::string>& types, Date modifiedSince,
                                                 std::function<void()> completionHandler) {
  // Pending owns a copy of the types, because the erasing runs after the caller's set may be gone.
  Pending pending{Removal{types, modifiedSince}, std::move(completionHandler)};
  {
    std::lock_guard lock(mutex_);
    removals_.push_back(pending.removal);
    if (hold_) {
      held_.push_back(std::move(pending));
      return;
    }
  }
  post(std::move(pending));
}

// The store must be owned by a shared_ptr. Otherwise weak_from_this() is empty and the completion
// would run with nothing erased.
void HeadlessWebsiteDataStore::post(Pending pending) {
  // A store that went before its removal ran has nothing left to remove; its caller still hears back.
  DispatchQueue::main().async([weak = weak_from_this(), pending = std::move(pending)]() mutable {
    if (auto self = weak.lock()) {
      self->finish(std::move(pending));
    } else if (pending.completion) {
      pending.completion();
    }
  });
}

void HeadlessWebsiteDataStore::finish(Pending pending) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(records_, [&](const Record& r) {
      // The bound is inclusive: a record modified exactly at modifiedSince goes too.
      return pending.removal.types.count(r.type) && r.modified >= pending.removal.modifiedSince;
    });
    // Client cookies carry no date, so a removal that names cookies clears them for every host,
    // whatever modifiedSince is.
    if (pending.removal.types.count(WKWebsiteDataTypeCookies)) clientCookies_.clear();
  }
  if (pending.completion) pending.completion();
}

void HeadlessWebsiteDataStore::setClientCookies(const std::string& host, Cookies cookies,
                                                std::function<void()> completionHandler) {
  {
    std::lock_guard lock(mutex_);
    // Replaces what the host had; the new cookies can be read at once, before the completion runs.
    clientCookies_[host] = std::move(cookies);
  }
  DispatchQueue::main().async([completion = std::move(completionHandler)] {
    if (completion) completion();
  });
}

std::optional<WebsiteDataStore::Cookies> HeadlessWebsiteDataStore::clientCookies(
    const std::string& host) const {
  std::lock_guard lock(mutex_);
  const auto it = clientCookies_.find(host);
  if (it == clientCookies_.end()) return std::nullopt;
  return it->second;
}

void HeadlessWebsiteDataStore::addRecord(Record record) {
  std::lock_guard lock(mutex_);
  records_.push_back(std::move(record));
}

std::vector<HeadlessWebsiteDataStore::Record> HeadlessWebsiteDataStore::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

bool HeadlessWebsiteDataStore::hasRecord(const std::string& type, const std::string& host) const {
  std::lock_guard lock(mutex_);
  return std::any_of(records_.begin(), records_.end(),
                     [&](const Record& r) { return r.type == type && r.host == host; });
}

std::vector<HeadlessWebsiteDataStore::Removal> HeadlessWebsiteDataStore::removals() const {
  std::lock_guard lock(mutex_);
  return removals_;
}

void HeadlessWebsiteDataStore::setHoldsRemovals(bool hold) {
  std::lock_guard lock(mutex_);
  // Turning the hold off does not release removals already held; they still wait for
  // completeHeldRemovals().
  hold_ = hold;
}

size_t HeadlessWebsiteDataStore::heldRemovalCount() const {
  std::lock_guard lock(mutex_);
  return held_.size();
}

void HeadlessWebsiteDataStore::completeHeldRemovals() {
  std::vector<Pending> held;
  {
    std::lock_guard lock(mutex_);
    // The swap empties held_ under the lock and leaves hold_ as it is, so a removal asked for
    // later is still held if the hold is on.
    held.swap(held_);
  }
  for (auto& pending : held) post(std::move(pending));
}

}  // namespace platform::web
