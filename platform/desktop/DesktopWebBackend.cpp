/*
 * Hands out web engines and decides in which WebKit context each one starts. makeEngine() asks
 * contextFor() for the context of the configuration's process pool, and uses up the spare context
 * and the view that prewarm() left. Engines and pools are held by weak references alone, so the
 * backend keeps neither alive, while it owns a reference to each context until that context is
 * dropped.
 */
#include "platform/desktop/DesktopWebBackend.h"

#include <utility>

#include "platform/desktop/LoadFinishWatch.h"
#include "platform/foundation/Xdg.h"

namespace platform::desktop {
namespace {

WebKitWebContext* makeContext(WebKitWebsiteDataManager* manager) {
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_WEB_BROWSER);
  return context;
}

}  // namespace

// The shared context is made from dataStore_, which must stay declared before shared_, as members
// are initialised in the order of their declaration.
DesktopWebBackend::DesktopWebBackend(std::shared_ptr<DesktopWebsiteDataStore> dataStore)
    : dataStore_(std::move(dataStore)), shared_(makeContext(dataStore_->manager())) {}

DesktopWebBackend::~DesktopWebBackend() {
  // The provider goes first, so no new view is sent to a backend being torn down; another store
  // made default in the meantime is left alone.
  web::uninstallWebEngineProvider(this);
  if (web::WebsiteDataStore::defaultDataStore() == dataStore_)
    web::WebsiteDataStore::setDefaultDataStore(nullptr);
  if (prewarmed_) {
    gtk_widget_destroy(GTK_WIDGET(prewarmed_));
    g_object_unref(prewarmed_);
  }
  if (spare_) g_object_unref(spare_);
  // Engines still alive hold their own reference to their context.
  for (auto& entry : pools_) g_object_unref(entry.context);
  g_object_unref(shared_);
}

std::shared_ptr<DesktopWebsiteDataStore> DesktopWebBackend::makeUserDataStore(
    const std::string& bundleIdentifier) {
  return std::make_shared<DesktopWebsiteDataStore>(xdgDataHome() / bundleIdentifier,
                                                   xdgCacheHome() / bundleIdentifier);
}

void DesktopWebBackend::install() {
  web::installWebEngineProvider(this);
  web::WebsiteDataStore::setDefaultDataStore(dataStore_);
}

void DesktopWebBackend::prewarm() {
  if (spare_) return;
  spare_ = makeContext(dataStore_->manager());
  prewarmed_ =
      WEBKIT_WEB_VIEW(g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", spare_, nullptr)));
  // A view starts its web process only for a load.
  webkit_web_view_load_uri(prewarmed_, "about:blank");
}

std::shared_ptr<web::WebEngine> DesktopWebBackend::makeEngine(
    const web::WebViewConfiguration& configuration) {
  WebKitWebContext* context = contextFor(configuration.processPool);
  // The prewarmed view fits only the pool that was given the spare context; other views, such as
  // those without a pool, leave it waiting.
  WebKitWebView* related = prewarmed_ && webkit_web_view_get_context(prewarmed_) == context
                               ? std::exchange(prewarmed_, nullptr)
                               : nullptr;
  auto engine = std::make_shared<DesktopWebEngine>(configuration, context, dataStore_, related);
  if (related) {
    // The engine's view holds the process now.
    gtk_widget_destroy(GTK_WIDGET(related));
    g_object_unref(related);
  }
  made_.push_back(engine);
  // The watch is used up by this engine; later ones get none until watchNextEngineLoad() is called
  // again.
  if (nextLoad_) watchLoadFinish(WEBKIT_WEB_VIEW(engine->widget()), std::exchange(nextLoad_, nullptr));
  return engine;
}

WebKitWebContext* DesktopWebBackend::contextFor(const std::shared_ptr<web::ProcessPool>& pool) {
  if (!pool) return shared_;
  // Contexts of pools that are gone are dropped; their views keep them while they live.
  std::erase_if(pools_, [](PoolContext& entry) {
    if (!entry.pool.expired()) return false;
    g_object_unref(entry.context);
    return true;
  });
  for (const auto& entry : pools_) {
    if (entry.pool.lock() == pool) return entry.context;
  }
  // The spare's reference moves into the entry, so it is released with the pool's context and not
  // a second time in the destructor.
  pools_.push_back(
      PoolContext{pool, spare_ ? std::exchange(spare_, nullptr) : makeContext(dataStore_->manager())});
  return pools_.back().context;
}

std::vector<std::shared_ptr<DesktopWebEngine>> DesktopWebBackend::engines() const {
  std::vector<std::shared_ptr<DesktopWebEngine>> alive;
  for (const auto& weak : made_) {
    if (auto engine = weak.lock()) alive.push_back(std::move(engine));
  }
  return alive;
}

std::shared_ptr<DesktopWebEngine> DesktopWebBackend::lastEngine() const {
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
    if (auto engine = it->lock()) return engine;
  }
  return nullptr;
}

}  // namespace platform::desktop
