#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/desktop/DesktopWebEngine.h"
#include "platform/desktop/DesktopWebsiteDataStore.h"
#include "platform/web/WebEngine.h"

namespace platform::desktop {

// Gives every new web view a WebKitGTK engine. Views without a process pool share one web context; each
// process pool gets a context of its own. All contexts share one website data store, so every view sees the
// same cookies. While it lives and is installed, web views are made with it and its store is the default
// one. Main thread only, after gtk_init.
class DesktopWebBackend final : public web::WebEngineProvider {
 public:
  explicit DesktopWebBackend(std::shared_ptr<DesktopWebsiteDataStore> dataStore);
  ~DesktopWebBackend() override;
  DesktopWebBackend(const DesktopWebBackend&) = delete;
  DesktopWebBackend& operator=(const DesktopWebBackend&) = delete;

  // The store of the installed application: data under $XDG_DATA_HOME/<bundle id>/, caches under
  // $XDG_CACHE_HOME/<bundle id>/.
  static std::shared_ptr<DesktopWebsiteDataStore> makeUserDataStore(const std::string& bundleIdentifier);

  void install();
  // Starts a web process now, in a view of its own that shows nothing, in the context that the next process
  // pool will get: it is running by the time the first page loads, whose view is made in that process.
  void prewarm();

  std::shared_ptr<web::WebEngine> makeEngine(const web::WebViewConfiguration& configuration) override;
  // The next engine made calls `finished` once its first page has loaded (watchLoadFinish).
  void watchNextEngineLoad(std::function<void()> finished) { nextLoad_ = std::move(finished); }

  const std::shared_ptr<DesktopWebsiteDataStore>& dataStore() const { return dataStore_; }
  // The engines still alive, oldest first.
  std::vector<std::shared_ptr<DesktopWebEngine>> engines() const;
  std::shared_ptr<DesktopWebEngine> lastEngine() const;

 private:
  struct PoolContext {
    std::weak_ptr<web::ProcessPool> pool;
    WebKitWebContext* context;
  };

  WebKitWebContext* contextFor(const std::shared_ptr<web::ProcessPool>& pool);

  std::shared_ptr<DesktopWebsiteDataStore> dataStore_;
  WebKitWebContext* shared_;
  std::vector<PoolContext> pools_;
  std::vector<std::weak_ptr<DesktopWebEngine>> made_;
  // The context the next process pool gets, and the view that started its web process, until the first view
  // of that context is made.
  WebKitWebContext* spare_ = nullptr;
  WebKitWebView* prewarmed_ = nullptr;
  std::function<void()> nextLoad_;
};

}  // namespace platform::desktop
