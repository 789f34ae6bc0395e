#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace platform::web {

// The kinds of data web views keep for the sites they show.
inline constexpr const char* WKWebsiteDataTypeDiskCache = "WKWebsiteDataTypeDiskCache";
inline constexpr const char* WKWebsiteDataTypeOfflineWebApplicationCache =
    "WKWebsiteDataTypeOfflineWebApplicationCache";
inline constexpr const char* WKWebsiteDataTypeMemoryCache = "WKWebsiteDataTypeMemoryCache";
inline constexpr const char* WKWebsiteDataTypeLocalStorage = "WKWebsiteDataTypeLocalStorage";
inline constexpr const char* WKWebsiteDataTypeCookies = "WKWebsiteDataTypeCookies";
inline constexpr const char* WKWebsiteDataTypeSessionStorage = "WKWebsiteDataTypeSessionStorage";
inline constexpr const char* WKWebsiteDataTypeIndexedDBDatabases = "WKWebsiteDataTypeIndexedDBDatabases";
inline constexpr const char* WKWebsiteDataTypeWebSQLDatabases = "WKWebsiteDataTypeWebSQLDatabases";

// Where the web views' site data lives. Removal runs in the background; its completion runs on the main
// queue once the data is gone.
class WebsiteDataStore {
 public:
  using Date = std::chrono::system_clock::time_point;

  virtual ~WebsiteDataStore() = default;

  virtual void removeDataOfTypes(const std::set<std::string>& types, Date modifiedSince,
                                 std::function<void()> completionHandler) = 0;

  // The eight types above.
  static std::set<std::string> allWebsiteDataTypes();

  // The store every web view uses unless told otherwise: the one installed by the backend, else an
  // in-memory store made on first use.
  static std::shared_ptr<WebsiteDataStore> defaultDataStore();
  static void setDefaultDataStore(std::shared_ptr<WebsiteDataStore> store);
};

}  // namespace platform::web
