#include "platform/desktop/DesktopWebsiteDataStore.h"

#include <chrono>
#include <map>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"

namespace platform::desktop {
namespace {

void finishLater(std::function<void()> completion) {
  DispatchQueue::main().async([completion = std::move(completion)] {
    if (completion) completion();
  });
}

}  // namespace

DesktopWebsiteDataStore::DesktopWebsiteDataStore(const std::filesystem::path& dataDirectory,
                                                 const std::filesystem::path& cacheDirectory) {
  std::error_code ignored;
  std::filesystem::create_directories(dataDirectory, ignored);
  std::filesystem::create_directories(cacheDirectory, ignored);
  manager_ = webkit_website_data_manager_new("base-data-directory", dataDirectory.c_str(),
                                             "base-cache-directory", cacheDirectory.c_str(), nullptr);
  const auto cookies = dataDirectory / "cookies.sqlite";
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager_),
                                               cookies.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
}

DesktopWebsiteDataStore::DesktopWebsiteDataStore() : manager_(webkit_website_data_manager_new_ephemeral()) {}

DesktopWebsiteDataStore::~DesktopWebsiteDataStore() {
  g_object_unref(manager_);
}

WebKitWebsiteDataTypes DesktopWebsiteDataStore::webKitTypes(const std::set<std::string>& types) {
  static const std::map<std::string, int> kTypes = {
      {web::WKWebsiteDataTypeDiskCache, WEBKIT_WEBSITE_DATA_DISK_CACHE},
      {web::WKWebsiteDataTypeOfflineWebApplicationCache, WEBKIT_WEBSITE_DATA_OFFLINE_APPLICATION_CACHE},
      {web::WKWebsiteDataTypeMemoryCache, WEBKIT_WEBSITE_DATA_MEMORY_CACHE},
      {web::WKWebsiteDataTypeLocalStorage, WEBKIT_WEBSITE_DATA_LOCAL_STORAGE},
      {web::WKWebsiteDataTypeCookies, WEBKIT_WEBSITE_DATA_COOKIES},
      {web::WKWebsiteDataTypeSessionStorage, WEBKIT_WEBSITE_DATA_SESSION_STORAGE},
      {web::WKWebsiteDataTypeIndexedDBDatabases, WEBKIT_WEBSITE_DATA_INDEXEDDB_DATABASES},
      {web::WKWebsiteDataTypeWebSQLDatabases, WEBKIT_WEBSITE_DATA_WEBSQL_DATABASES},
  };
  int mask = 0;
  for (const auto& type : types) {
    const auto it = kTypes.find(type);
    if (it != kTypes.end()) mask |= it->second;
  }
  return static_cast<WebKitWebsiteDataTypes>(mask);
}

void DesktopWebsiteDataStore::removeDataOfTypes(const std::set<std::string>& types, Date modifiedSince,
                                                std::function<void()> completionHandler) {
  const auto mask = webKitTypes(types);
  const auto now = std::chrono::system_clock::now();
  if (mask == 0 || modifiedSince > now) {
    finishLater(std::move(completionHandler));
    return;
  }
  // WebKit counts back from now; zero means everything, whenever it was modified.
  const GTimeSpan timespan =
      modifiedSince <= Date{}
          ? 0
          : std::chrono::duration_cast<std::chrono::microseconds>(now - modifiedSince).count();
  auto* completion = new std::function<void()>(std::move(completionHandler));
  webkit_website_data_manager_clear(
      manager_, mask, timespan, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::function<void()>> completion(static_cast<std::function<void()>*>(data));
        GError* error = nullptr;
        if (!webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, &error)) {
          debugLog(std::string("website data removal failed: ") + error->message);
          g_error_free(error);
        }
        finishLater(std::move(*completion));
      },
      completion);
}

}  // namespace platform::desktop
