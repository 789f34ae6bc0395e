#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/DesktopWebsiteDataStore.h"
#include "platform/web/WebEngine.h"

namespace platform::desktop {

// A WebKitGTK web view behind a platform web view. The configuration's user scripts and script message
// handlers are copied into the view's own user content manager before every load and script evaluation, so
// that what was added after the view was made takes effect at the next document. A request's "Cookie" field
// becomes the client's cookies of its host in the data store, and every navigation the engine follows puts
// the client's cookies of its host back first (DesktopWebsiteDataStore). Main thread only; the GTK main loop
// must run for anything to happen.
class DesktopWebEngine final : public web::WebEngine, public std::enable_shared_from_this<DesktopWebEngine> {
 public:
  // With a related view, the new view shares that view's web process (one already started, at best).
  DesktopWebEngine(const web::WebViewConfiguration& configuration, WebKitWebContext* context,
                   std::shared_ptr<DesktopWebsiteDataStore> dataStore, WebKitWebView* related = nullptr);
  ~DesktopWebEngine() override;
  DesktopWebEngine(const DesktopWebEngine&) = delete;
  DesktopWebEngine& operator=(const DesktopWebEngine&) = delete;

  void setClient(web::WebEngineClient* client) override { client_ = client; }
  void loadRequest(const URLRequest& request) override;
  void reload() override;
  void goBack() override;
  bool canGoBack() const override;
  std::optional<std::string> url() const override;
  double estimatedProgress() const override;
  void evaluateJavaScript(const std::string& source, ScriptCompletion completion) override;

  // The WebKit widget, for the window to place at the web view's frame.
  GtkWidget* widget() const { return GTK_WIDGET(view_); }
  WebKitWebContext* context() const { return webkit_web_view_get_context(view_); }
  bool isLoading() const { return webkit_web_view_is_loading(view_); }

 private:
  struct HandlerBinding;
  struct PendingFrameCheck;

  void syncUserContent();
  void receivedScriptMessage(const std::string& name, WebKitJavascriptResult* result);
  bool decidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
  // Puts a navigation of the page to the client once the page's frames tell which frame it may come from.
  void decideForPage(web::NavigationAction action, std::shared_ptr<WebKitPolicyDecision> held,
                     std::shared_ptr<WebKitURIRequest> windowRequest);
  // A page asks for a new web view ("create": window.open, a link to a new window): none is made; the
  // address is put to the client and, when allowed, opens in this view.
  GtkWidget* createWindow(WebKitNavigationAction* navigation);
  // Puts the action to the client; `held` is WebKit's decision, when WebKit waits for one. With
  // `windowRequest` it asked for a new window, which an allowed one does not get: its address opens in
  // this view.
  void decideWith(web::NavigationAction action, std::shared_ptr<WebKitPolicyDecision> held,
                  std::shared_ptr<WebKitURIRequest> windowRequest);
  void loadFailed(WebKitLoadEvent event, const char* failingUri, GError* error);

  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* failingUri, GError* error,
                               gpointer self);
  static void onProgress(GObject*, GParamSpec*, gpointer self);

  web::WebViewConfiguration configuration_;
  std::shared_ptr<DesktopWebsiteDataStore> dataStore_;
  WebKitUserContentManager* content_;
  WebKitWebView* view_;
  GCancellable* cancellable_;
  web::WebEngineClient* client_ = nullptr;
  // The kind of the navigation this engine has just started itself (reload, back), or the address of the
  // load it has just started: the main frame's, for its decision.
  std::optional<web::NavigationType> requestedType_;
  std::optional<std::string> requested_;
  // The address goBack() or a new window was allowed to go to; WebKit may or may not ask about it again.
  std::optional<std::string> approved_;
  // Handler name -> signal handler id on the user content manager.
  std::map<std::string, gulong> handlers_;
};

}  // namespace platform::desktop
