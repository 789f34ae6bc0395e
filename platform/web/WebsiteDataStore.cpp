/*
 * Keeps one process-wide store behind a mutex: the setter installs one, and the getter fills an
 * empty slot itself, so callers share the same object until another is installed.
 */
#include "platform/web/WebsiteDataStore.h"

#include <mutex>

#include "platform/web/HeadlessWebsiteDataStore.h"

namespace platform::web {
namespace {

struct DefaultStore {
  std::mutex mutex;
  std::shared_ptr<WebsiteDataStore> store;
};

DefaultStore& defaultStore() {
  static DefaultStore s;
  return s;
}

}  // namespace

std::set<std::string> WebsiteDataStore::allWebsiteDataTypes() {
  return {WKWebsiteDataTypeDiskCache,
          WKWebsiteDataTypeOfflineWebApplicationCache,
          WKWebsiteDataTypeMemoryCache,
          WKWebsiteDataTypeLocalStorage,
          WKWebsiteDataTypeCookies,
          WKWebsiteDataTypeSessionStorage,
          WKWebsiteDataTypeIndexedDBDatabases,
          WKWebsiteDataTypeWebSQLDatabases};
}

std::shared_ptr<WebsiteDataStore> WebsiteDataStore::defaultDataStore() {
  auto& d = defaultStore();
  std::lock_guard lock(d.mutex);
  // Checked and filled under the one lock, so two first callers cannot each make a store.
  if (!d.store) d.store = std::make_shared<HeadlessWebsiteDataStore>();
  return d.store;
}

void WebsiteDataStore::setDefaultDataStore(std::shared_ptr<WebsiteDataStore> store) {
  auto& d = defaultStore();
  std::lock_guard lock(d.mutex);
  // Holders of the earlier store keep it; after a null the next getter makes a new one.
  d.store = std::move(store);
}

}  // namespace platform::web
