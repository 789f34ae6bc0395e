#include "client/Expand/Tool/QVCacheManager.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/PathWithin.h"
#include "platform/web/WebsiteDataStore.h"

namespace {

// The web view's folders in the application's own folder; a folder that is not there is passed over. The
// folder comes from the bundle identifier only, so nothing reaches another application's web data.
void deleteWebKitFolders(bool includeCookie) {
  const auto& bundle = platform::Bundle::main();
  const auto library = bundle.applicationDataDirectory();
  if (!library) return;
  const std::string& identifier = bundle.identifier();
  std::vector<std::string> folders;
  if (includeCookie) folders.push_back("Cookies");
  folders.push_back("Caches/" + identifier + "/WebKit");
  folders.push_back("WebKit");
  folders.push_back("Caches/" + identifier + "/fsCachedData");
  for (const auto& folder : folders) {
    std::error_code ignored;
    if (const auto path = platform::pathWithin(*library, folder)) std::filesystem::remove_all(*path, ignored);
  }
}

}  // namespace

void QVCacheManager::deleteWebCacheIncludeCookie(bool includeCookie) {
  deleteWebCacheIncludeCookie(includeCookie, [] {});
}

void QVCacheManager::deleteWebCacheIncludeCookie(bool includeCookie, std::function<void()> completion) {
  if (platform::DeviceProfile::current().systemMajorVersion() < 9) {
    deleteWebKitFolders(includeCookie);
    platform::DispatchQueue::main().async(std::move(completion));
    return;
  }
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
