#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
  // Name and value of each cookie, in the order they are sent.
  using Cookies = std::vector<std::pair<std::string, std::string>>;

  virtual ~WebsiteDataStore() = default;

  virtual void removeDataOfTypes(const std::set<std::string>& types, Date modifiedSince,
                                 std::function<void()> completionHandler) = 0;

  // Makes `cookies` what the client hands the pages of `host`: from the completion on (main queue) the
  // host's pages are sent exactly these, in this order, beside the cookies the host set itself, and none
  // of the names an earlier call handed. A removal of cookies takes the handed ones too.
  virtual void setClientCookies(const std::string& host, Cookies cookies,
                                std::function<void()> completionHandler) = 0;

  // The eight types above.
  static std::set<std::string> allWebsiteDataTypes();

  // The store every web view uses unless told otherwise: the one installed by the backend, else an
  // in-memory store made on first use.
  static std::shared_ptr<WebsiteDataStore> defaultDataStore();
  static void setDefaultDataStore(std::shared_ptr<WebsiteDataStore> store);
};

}  // namespace platform::web
