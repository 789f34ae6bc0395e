#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "platform/web/WebsiteDataStore.h"

namespace platform::desktop {

// The site data of WebKitGTK web views: one website data manager with its files under `dataDirectory`
// (cookies in "cookies.sqlite" there, kept across launches) and its caches under `cacheDirectory`. Main
// thread only.
//
// WebKit sends a page the cookies of its own store and drops a request's "Cookie" field, so the cookies the
// client hands a host live in that store as session cookies of the host, for every path. The store keeps
// them equal to the client's set: each change first deletes every cookie of the host that bears a name the
// client ever handed it (also the copies the pages' document-start scripts made for their own paths), then
// adds the set in its order. These changes, and removals of cookies, run one after another. Until the first
// document is requested nothing but these changes touches the store, so a host's set that is in place then
// stays in place: handed before the first page, it is not put in again on that page's way.
class DesktopWebsiteDataStore final : public web::WebsiteDataStore,
                                      public std::enable_shared_from_this<DesktopWebsiteDataStore> {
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
  void setClientCookies(const std::string& host, Cookies cookies,
                        std::function<void()> completionHandler) override;
  // Makes the cookies of the address's host the client's set again, before a document of that host is
  // requested; runs `completion` at once (on this thread) when the client handed that host nothing.
  void restoreClientCookies(const std::string& address, std::function<void()> completion);

  WebKitWebsiteDataManager* manager() const { return manager_; }
  // The WebKit data types of these type names; unknown names add nothing.
  static WebKitWebsiteDataTypes webKitTypes(const std::set<std::string>& types);

 private:
  struct HostCookies {
    // What the client hands now; nothing after a removal of cookies.
    std::optional<Cookies> handed;
    // Every name the client handed the host.
    std::set<std::string> names;
    // WebKit's store holds `handed` for the host, and no document was requested since it was put there.
    bool inPlace = false;
  };
  using Operation = std::function<void(std::function<void()> done)>;

  void enqueue(Operation operation);
  void runNext();
  // Runs `done` once the host's cookies in WebKit's store are the handed ones.
  void applyClientCookies(const std::string& host, std::function<void()> done);
  // From the first document requested on, pages and their servers may change any host's cookies.
  void documentRequested();

  WebKitWebsiteDataManager* manager_;
  std::map<std::string, HostCookies> hosts_;
  std::deque<Operation> queue_;
  bool running_ = false;
  bool documentsRequested_ = false;
};

}  // namespace platform::desktop
