/*
 * Wraps a WebKitGTK website data manager to remove site data and to write the client's cookies
 * into WebKit's cookie store. Cookie work goes through a queue: an operation receives a `done`
 * callback, and calling it starts the next one. Setting and restoring cookies both lead to
 * applyClientCookies, which lists the stored cookies, picks the ones to delete and passes them
 * with the additions to a chain of asynchronous steps. Removals that spare cookies bypass the
 * queue. The host map and the queue are used without locks.
 */
#include "platform/desktop/DesktopWebsiteDataStore.h"

#include <libsoup/soup.h>

#include <chrono>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/web/URL.h"

namespace platform::desktop {
namespace {

// Posting to the main queue keeps a caller's completion from running inside the call it was given
// to, even when there was nothing to do. An empty completion is accepted.
void finishLater(std::function<void()> completion) {
  DispatchQueue::main().async([completion = std::move(completion)] {
    if (completion) completion();
  });
}

// Keys of the host map are lower case, so "Shop.Example" and "shop.example" reach the same entry.
std::string hostKey(const std::string& host) {
  gchar* lower = g_ascii_strdown(host.c_str(), -1);
  std::string key(lower);
  g_free(lower);
  return key;
}

// Deletes, then adds, one cookie at a time, so that WebKit's store keeps the order of the set.
struct CookieChanges {
  using Start = void (*)(WebKitCookieManager*, SoupCookie*, GCancellable*, GAsyncReadyCallback, gpointer);
  using Finish = gboolean (*)(WebKitCookieManager*, GAsyncResult*, GError**);

  // The object owns one reference to the manager and the cookies in both lists; the destructor
  // gives them back.
  WebKitCookieManager* manager;
  std::vector<SoupCookie*> deletions;
  std::vector<SoupCookie*> additions;
  std::function<void()> done;
  size_t next = 0;
  Finish finish = nullptr;

  ~CookieChanges() {
    for (SoupCookie* cookie : deletions) soup_cookie_free(cookie);
    for (SoupCookie* cookie : additions) soup_cookie_free(cookie);
    g_object_unref(manager);
  }

  // With 2 deletions and 3 additions, positions 0 and 1 delete, 2 to 4 add items 0 to 2, and
  // position 5 ends the chain.
  static void step(std::unique_ptr<CookieChanges> changes) {
    const size_t at = changes->next++;
    const size_t deleting = changes->deletions.size();
    if (at >= deleting + changes->additions.size()) {
      // Taken out first, as the reset destroys its holder. The cookies and the manager reference
      // are thus released before `done` can start another operation.
      auto done = std::move(changes->done);
      changes.reset();
      done();
      return;
    }
    SoupCookie* cookie = at < deleting ? changes->deletions[at] : changes->additions[at - deleting];
    const Start start =
        at < deleting ? webkit_cookie_manager_delete_cookie : webkit_cookie_manager_add_cookie;
    // The callback needs the finish function that matches the start function, so it is stored
    // before the object is handed over.
    changes->finish =
        at < deleting ? webkit_cookie_manager_delete_cookie_finish : webkit_cookie_manager_add_cookie_finish;
    // Read before the call, because release() below empties the pointer and arguments are
    // evaluated in no fixed order.
    WebKitCookieManager* manager = changes->manager;
    start(
        manager, cookie, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<CookieChanges> changes(static_cast<CookieChanges*>(data));
          // No error is asked for: a change that fails is passed over and the chain goes on.
          changes->finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
          step(std::move(changes));
        },
        changes.release());
  }
};

}  // namespace

DesktopWebsiteDataStore::DesktopWebsiteDataStore(const std::filesystem::path& dataDirectory,
                                                 const std::filesystem::path& cacheDirectory) {
  // With an error code, a directory that cannot be made does not throw out of the constructor.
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
  // If no type is known the mask stays 0, which removeDataOfTypes takes as nothing to remove.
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
  // One clock reading serves both the check for a future date and the span, so the span cannot be
  // negative. A date 90 seconds back gives 90,000,000 microseconds.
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
  const auto clear = [manager = manager_, mask, timespan](std::function<void()> finished) {
    // On the heap because WebKit calls back after this function has returned; the callback takes
    // ownership again and runs it after a failure too.
    auto* completion = new std::function<void()>(std::move(finished));
    webkit_website_data_manager_clear(
        manager, mask, timespan, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<std::function<void()>> completion(static_cast<std::function<void()>*>(data));
          GError* error = nullptr;
          if (!webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result,
                                                        &error)) {
            debugLog(std::string("website data removal failed: ") + error->message);
            g_error_free(error);
          }
          (*completion)();
        },
        completion);
  };
  if (!(mask & WEBKIT_WEBSITE_DATA_COOKIES)) {
    clear([completion = std::move(completionHandler)]() mutable { finishLater(std::move(completion)); });
    return;
  }
  // The client's cookies go with the others; a change of them under way ends first.
  enqueue([this, clear, completion = std::move(completionHandler)](std::function<void()> done) mutable {
    // This happens when the operation's turn comes, so sets queued earlier are forgotten and sets
    // queued later survive. `names` stays, so a later restore still deletes cookies that bear
    // those names.
    for (auto& [host, cookies] : hosts_) {
      cookies.handed.reset();
      cookies.inPlace = false;
    }
    clear([done = std::move(done), completion = std::move(completion)]() mutable {
      finishLater(std::move(completion));
      done();
    });
  });
}

void DesktopWebsiteDataStore::setClientCookies(const std::string& host, Cookies cookies,
                                               std::function<void()> completionHandler) {
  const std::string key = hostKey(host);
  enqueue([this, key, cookies = std::move(cookies),
           completion = std::move(completionHandler)](std::function<void()> done) mutable {
    auto& entry = hosts_[key];
    // Names are added and not taken out: after {a, b} and then {a}, both stay listed, so the old b
    // is deleted while a alone is added.
    for (const auto& [name, value] : cookies) entry.names.insert(name);
    // Compared before the move below. Handing over an equal set leaves the mark alone, so
    // applyClientCookies can return at once if the set is in place.
    if (entry.handed != cookies) entry.inPlace = false;
    entry.handed = std::move(cookies);
    applyClientCookies(key, [done = std::move(done), completion = std::move(completion)]() mutable {
      finishLater(std::move(completion));
      done();
    });
  });
}

void DesktopWebsiteDataStore::restoreClientCookies(const std::string& address,
                                                   std::function<void()> completion) {
  const auto url = web::URL::fromString(address);
  const std::string key = url ? hostKey(url->host()) : std::string();
  if (!hosts_.contains(key)) {
    documentRequested();
    completion();
    return;
  }
  enqueue([this, key, completion = std::move(completion)](std::function<void()> done) mutable {
    applyClientCookies(key, [this, done = std::move(done), completion = std::move(completion)] {
      // The marks are cleared before `completion` runs, and the next queued operation starts only
      // after it.
      documentRequested();
      completion();
      done();
    });
  });
}

void DesktopWebsiteDataStore::enqueue(Operation operation) {
  queue_.push_back(std::move(operation));
  // With nothing running, the operation starts inside this call; one enqueued from within a
  // running operation waits its turn.
  if (!running_) runNext();
}

void DesktopWebsiteDataStore::runNext() {
  if (queue_.empty()) {
    running_ = false;
    return;
  }
  running_ = true;
  // Taken off the queue before it runs, since an operation may call `done` at once and so re-enter
  // this method. One that did not call `done` would hold up those behind it.
  auto operation = std::move(queue_.front());
  queue_.pop_front();
  // The store lives as long as the web views that change its cookies; a store that went ends its queue.
  std::weak_ptr<DesktopWebsiteDataStore> weak = weak_from_this();
  operation([weak] {
    if (auto self = weak.lock()) self->runNext();
  });
}

void DesktopWebsiteDataStore::documentRequested() {
  // Nothing resets this flag, so from now on `inPlace` stays false and every apply for a host with
  // handed cookies writes them anew.
  documentsRequested_ = true;
  for (auto& [host, cookies] : hosts_) cookies.inPlace = false;
}

void DesktopWebsiteDataStore::applyClientCookies(const std::string& host, std::function<void()> done) {
  const auto& entry = hosts_.at(host);
  // An empty set that was handed over is not the same as none: it passes this check, and cookies
  // under earlier names are deleted.
  if (entry.inPlace || (!entry.handed && entry.names.empty())) {
    done();
    return;
  }
  std::weak_ptr<DesktopWebsiteDataStore> weak = weak_from_this();
  auto placed = [weak, host, done = std::move(done)] {
    if (auto self = weak.lock(); self && !self->documentsRequested_) self->hosts_.at(host).inPlace = true;
    done();
  };
  auto* changes = new CookieChanges{
      WEBKIT_COOKIE_MANAGER(g_object_ref(webkit_website_data_manager_get_cookie_manager(manager_))),
      {},
      {},
      std::move(placed)};
  for (const auto& [name, value] : entry.handed.value_or(Cookies{}))
    changes->additions.push_back(soup_cookie_new(name.c_str(), value.c_str(), host.c_str(), "/", -1));
  struct Lookup {
    std::weak_ptr<DesktopWebsiteDataStore> store;
    std::string host;
    CookieChanges* changes;
  };
  webkit_cookie_manager_get_all_cookies(
      changes->manager, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Lookup> lookup(static_cast<Lookup*>(data));
        std::unique_ptr<CookieChanges> changes(lookup->changes);
        GList* all =
            webkit_cookie_manager_get_all_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
        auto store = lookup->store.lock();
        for (GList* item = all; item; item = item->next) {
          auto* cookie = static_cast<SoupCookie*>(item->data);
          if (store && soup_cookie_domain_matches(cookie, lookup->host.c_str()) &&
              store->hosts_.at(lookup->host).names.contains(soup_cookie_get_name(cookie))) {
            // The list's cookies belong to this callback: those kept here are freed with the
            // changes, the others at once. If the lookup fails the list is empty, and the
            // additions still go ahead.
            changes->deletions.push_back(cookie);
          } else {
            soup_cookie_free(cookie);
          }
        }
        g_list_free(all);
        CookieChanges::step(std::move(changes));
      },
      new Lookup{weak, host, changes});
}

}  // namespace platform::desktop
