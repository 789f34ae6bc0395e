#include "client/Expand/Tool/QVCacheManager.h"

#include <set>
#include <string>

#include "platform/web/WebsiteDataStore.h"

void QVCacheManager::deleteWebCacheIncludeCookie(bool includeCookie) {
  deleteWebCacheIncludeCookie(includeCookie, [] {});
}

void QVCacheManager::deleteWebCacheIncludeCookie(bool includeCookie, std::function<void()> completion) {
  using namespace platform::web;
  std::set<std::string> types = {WKWebsiteDataTypeDiskCache,      WKWebsiteDataTypeOfflineWebApplicationCache,
                                 WKWebsiteDataTypeMemoryCache,    WKWebsiteDataTypeLocalStorage,
                                 WKWebsiteDataTypeSessionStorage, WKWebsiteDataTypeIndexedDBDatabases,
                                 WKWebsiteDataTypeWebSQLDatabases};
  if (includeCookie) types.insert(WKWebsiteDataTypeCookies);
  // The start of the epoch: all data of those types goes, whenever it was written.
  const WebsiteDataStore::Date since{};
  WebsiteDataStore::defaultDataStore()->removeDataOfTypes(types, since, std::move(completion));
}
