#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>

#include "platform/web/WebsiteDataStore.h"

namespace platform::desktop {

// The site data of WebKitGTK web views: one website data manager with its files under `dataDirectory`
// (cookies in "cookies.sqlite" there, kept across launches) and its caches under `cacheDirectory`. Main
// thread only.
class DesktopWebsiteDataStore final : public web::WebsiteDataStore {
 public:
  DesktopWebsiteDataStore(const std::filesystem::path& dataDirectory,
                          const std::filesystem::path& cacheDirectory);
  // In memory only: nothing is written to disk.
  DesktopWebsiteDataStore();
  ~DesktopWebsiteDataStore() override;
  DesktopWebsiteDataStore(const DesktopWebsiteDataStore&) = delete;
  DesktopWebsiteDataStore& operator=(const DesktopWebsiteDataStore&) = delete;

  // Data modified at or after `modifiedSince` goes; a date in the future removes nothing. The completion
  // runs on the main queue once WebKit has removed it (or failed to).
  void removeDataOfTypes(const std::set<std::string>& types, Date modifiedSince,
                         std::function<void()> completionHandler) override;

  WebKitWebsiteDataManager* manager() const { return manager_; }
  // The WebKit data types of these type names; unknown names add nothing.
  static WebKitWebsiteDataTypes webKitTypes(const std::set<std::string>& types);

 private:
  WebKitWebsiteDataManager* manager_;
};

}  // namespace platform::desktop
