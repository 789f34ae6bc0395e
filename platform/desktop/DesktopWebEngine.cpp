/*
 * Runs one WebKitGTK view: it loads addresses, runs scripts and passes navigations, failures and
 * progress to the client. Navigations reach decidePolicy() or createWindow(); those the engine
 * started go straight to decideWith(), those of the page first through decideForPage(), which
 * finds out the frame. decideWith() asks the client and, on consent, restores the cookies and
 * renews scripts and handlers before WebKit goes on. requested_, requestedType_ and approved_ link
 * a call such as goBack() with the decision WebKit asks for later, and are cleared there.
 * Asynchronous steps hold the engine weakly, as it may be gone when they end.
 */
#include "platform/desktop/DesktopWebEngine.h"

#include <libsoup/soup.h>

#include <cstring>
#include <set>

#include "platform/desktop/LoadErrors.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/web/RequestHelpers.h"
#include "platform/web/URL.h"
#include "platform/web/WebError.h"

namespace platform::desktop {

// Data of one script message signal, which does not say the handler's name itself. The engine
// pointer is plain: the destructor disconnects the signal, and with it frees the binding, before
// the engine is gone.
struct DesktopWebEngine::HandlerBinding {
  DesktopWebEngine* engine;
  std::string name;
};

// Carries a navigation across the frame script, which ends after the signal has returned. decision
// is null when the window was asked for through "create"; windowRequest is null for a navigation
// within the view. At least one of them is set.
struct DesktopWebEngine::PendingFrameCheck {
  std::weak_ptr<DesktopWebEngine> engine;
  web::NavigationAction action;
  std::shared_ptr<WebKitPolicyDecision> decision;
  std::shared_ptr<WebKitURIRequest> windowRequest;
};

namespace {

// A world of the client's own, which the pages' scripts cannot reach.
constexpr const char* kFrameWorld = "qv-frames";
// Whether every frame of the main document's tree has the main document's origin: a frame whose document
// cannot be read is another origin's (a sandboxed frame too).
constexpr const char* kSameOriginFrames = R"((function sameOrigin(w) {
  for (var i = 0; i < w.frames.length; i++) {
    try { if (!w.frames[i].document) return false; } catch (e) { return false; }
    if (!sameOrigin(w.frames[i])) return false;
  }
  return true;
})(window))";

// Takes a reference of its own, so the request outlives the signal that brought it.
std::shared_ptr<WebKitURIRequest> heldRequest(WebKitURIRequest* request) {
  return std::shared_ptr<WebKitURIRequest>(WEBKIT_URI_REQUEST(g_object_ref(request)),
                                           [](WebKitURIRequest* r) { g_object_unref(r); });
}

web::FrameInfo mainFrameFor(const std::string& address) {
  const auto url = web::URL::fromString(address);
  return web::FrameInfo{true, address, url ? url->host() : std::string()};
}

web::NavigationType navigationType(WebKitNavigationType type) {
  switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
      return web::NavigationType::LinkActivated;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
      return web::NavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
      return web::NavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
      return web::NavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
      return web::NavigationType::FormResubmitted;
    default:
      return web::NavigationType::Other;
  }
}

URLRequest requestFrom(WebKitURIRequest* request) {
  URLRequest out;
  out.url = webkit_uri_request_get_uri(request);
  if (const char* method = webkit_uri_request_get_http_method(request)) out.httpMethod = method;
  if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request)) {
    soup_message_headers_foreach(
        headers,
        [](const char* name, const char* value, gpointer data) {
          static_cast<URLRequest*>(data)->headers.emplace_back(name, value);
        },
        &out);
  }
  return out;
}

// A JSON value as the page's JSON.stringify sees it; undefined and what JSON cannot hold are null.
nlohmann::json jsonFrom(JSCValue* value) {
  if (!value || jsc_value_is_undefined(value) || jsc_value_is_null(value)) return nullptr;
  gchar* text = jsc_value_to_json(value, 0);
  if (!text) return nullptr;
  // Text that the parser turns down counts as null too, so a caller gets a usable value in each
  // case.
  auto json = parseBoundedJson(text);
  g_free(text);
  return json.is_discarded() ? nlohmann::json() : json;
}

// The name=value pairs of a Cookie field, in order; a piece without a name is passed over.
web::WebsiteDataStore::Cookies cookiePairs(const std::string& value) {
  web::WebsiteDataStore::Cookies cookies;
  gchar** pairs = g_strsplit(value.c_str(), ";", -1);
  for (gchar** pair = pairs; *pair; ++pair) {
    gchar* trimmed = g_strstrip(*pair);
    const char* equals = std::strchr(trimmed, '=');
    // Split at the first equals sign: "a=1; b; =2; c=x=y" gives a with 1 and c with x=y, while b
    // and =2 are passed over.
    if (!equals || equals == trimmed) continue;
    cookies.emplace_back(std::string(static_cast<const char*>(trimmed), equals), std::string(equals + 1));
  }
  g_strfreev(pairs);
  return cookies;
}

std::vector<std::string> allowListOf(const web::UserScript& script) {
  std::vector<std::string> patterns;
  for (const auto& host : script.allowedHosts) patterns.push_back("*://" + host + "/*");
  return patterns;
}

}  // namespace

DesktopWebEngine::DesktopWebEngine(const web::WebViewConfiguration& configuration, WebKitWebContext* context,
                                   std::shared_ptr<DesktopWebsiteDataStore> dataStore, WebKitWebView* related)
    : configuration_(configuration),
      dataStore_(std::move(dataStore)),
      content_(webkit_user_content_manager_new()),
      cancellable_(g_cancellable_new()) {
  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_javascript(settings, configuration_.preferences.javaScriptEnabled);
  webkit_settings_set_javascript_can_open_windows_automatically(
      settings, configuration_.preferences.javaScriptCanOpenWindowsAutomatically);
  webkit_settings_set_minimum_font_size(settings,
                                        static_cast<guint32>(configuration_.preferences.minimumFontSize));
  // A related view brings its context with it.
  view_ = WEBKIT_WEB_VIEW(g_object_ref_sink(
      related ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "user-content-manager", content_,
                             "settings", settings, nullptr)
              : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager", content_,
                             "settings", settings, nullptr)));
  g_object_unref(settings);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
  g_signal_connect(view_, "create",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction* navigation, gpointer self) {
                     return static_cast<DesktopWebEngine*>(self)->createWindow(navigation);
                   }),
                   this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(onLoadFailed), this);
  g_signal_connect(view_, "notify::estimated-load-progress", G_CALLBACK(onProgress), this);
}

DesktopWebEngine::~DesktopWebEngine() {
  // First of all, because stopping the load and destroying the view below can raise signals, which
  // would reach an engine half torn down.
  g_signal_handlers_disconnect_by_data(view_, this);
  for (const auto& [name, id] : handlers_) {
    g_signal_handler_disconnect(content_, id);
    webkit_user_content_manager_unregister_script_message_handler(content_, name.c_str());
  }
  // Scripts still running answer that the page is gone.
  g_cancellable_cancel(cancellable_);
  g_object_unref(cancellable_);
  webkit_web_view_stop_loading(view_);
  gtk_widget_destroy(GTK_WIDGET(view_));
  g_object_unref(view_);
  g_object_unref(content_);
}

void DesktopWebEngine::loadRequest(const URLRequest& request) {
  syncUserContent();
  WebKitURIRequest* uriRequest = webkit_uri_request_new(request.url.c_str());
  SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(uriRequest);
  std::optional<web::WebsiteDataStore::Cookies> cookies;
  for (const auto& [name, value] : request.headers) {
    if (g_ascii_strcasecmp(name.c_str(), "Cookie") != 0) {
      soup_message_headers_append(headers, name.c_str(), value.c_str());
      continue;
    }
    auto pairs = cookiePairs(value);
    // Set as soon as a Cookie field is seen, even one without a usable pair: such a request gives
    // the store an empty set, whereas one without the field leaves the client's cookies as they
    // are. Several fields are joined in order.
    if (!cookies) cookies.emplace();
    cookies->insert(cookies->end(), pairs.begin(), pairs.end());
  }
  // WebKit would drop the field: its cookies become the client's set of the host in the store, which the
  // navigation's decision puts in place before the request goes out.
  const auto url = web::URL::fromString(request.url);
  if (cookies && url && !url->host().empty())
    dataStore_->setClientCookies(url->host(), std::move(*cookies), {});
  // The address as WebKit spells it ("http://host" becomes "http://host/"), as its decision will name it.
  requested_ = webkit_uri_request_get_uri(uriRequest);
  // requested_ must be set by now: decidePolicy() compares it with the address of the decision
  // that this load brings about.
  webkit_web_view_load_request(view_, uriRequest);
  g_object_unref(uriRequest);
}

void DesktopWebEngine::reload() {
  syncUserContent();
  // Marks the next decision as the engine's own whatever its address, and gives it the type that
  // WebKit does not report.
  requestedType_ = web::NavigationType::Reload;
  webkit_web_view_reload(view_);
}

void DesktopWebEngine::goBack() {
  WebKitBackForwardListItem* item =
      webkit_back_forward_list_get_back_item(webkit_web_view_get_back_forward_list(view_));
  if (!item) return;
  const std::string address = webkit_back_forward_list_item_get_uri(item);
  // WebKit shows a page kept in its cache without asking, so the client decides before WebKit is told.
  web::NavigationAction action{web::requestWithURL(address), mainFrameFor(address),
                               web::NavigationType::BackForward};
  if (!client_) {
    webkit_web_view_go_back(view_);
    return;
  }
  // The client may answer much later; neither the answer nor the cookie step keeps the engine
  // alive.
  std::weak_ptr<DesktopWebEngine> weak = weak_from_this();
  client_->decidePolicyForNavigationAction(
      action, web::DecisionHandler([weak, address](web::NavigationActionPolicy policy) {
        auto engine = weak.lock();
        if (!engine || policy != web::NavigationActionPolicy::Allow) return;
        engine->dataStore_->restoreClientCookies(address, [weak, address] {
          auto engine = weak.lock();
          if (!engine) return;
          engine->syncUserContent();
          // decidePolicy() lets the navigation to this address pass without asking the client
          // again. Set after the cookies are back, right before the step it is meant for, so
          // another navigation in the meantime cannot use it up.
          engine->approved_ = address;
          webkit_web_view_go_back(engine->view_);
        });
      }));
}

bool DesktopWebEngine::canGoBack() const {
  return webkit_web_view_can_go_back(view_);
}

std::optional<std::string> DesktopWebEngine::url() const {
  // The back-forward list moves when a document commits, not when a load starts.
  WebKitBackForwardListItem* item =
      webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view_));
  if (!item) return std::nullopt;
  return std::string(webkit_back_forward_list_item_get_uri(item));
}

double DesktopWebEngine::estimatedProgress() const {
  return webkit_web_view_get_estimated_load_progress(view_);
}

void DesktopWebEngine::evaluateJavaScript(const std::string& source, ScriptCompletion completion) {
  syncUserContent();
  // Goes through the C callback as a plain pointer; the callback takes it back into a unique_ptr,
  // which frees it on each path.
  auto* pending = new ScriptCompletion(std::move(completion));
  webkit_web_view_evaluate_javascript(
      view_, source.c_str(), static_cast<gssize>(source.size()), nullptr, nullptr, cancellable_,
      [](GObject* object, GAsyncResult* result, gpointer data) {
        // Uses nothing of the engine, since a cancelled script may answer after the engine is
        // gone.
        std::unique_ptr<ScriptCompletion> completion(static_cast<ScriptCompletion*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(object), result, &error);
        std::optional<Result<nlohmann::json>> answer;
        if (value) {
          // A script that yields undefined succeeds with null; it is no error.
          answer.emplace(jsonFrom(value));
          g_object_unref(value);
        } else if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
          answer.emplace(Error::make(web::web_error::kDomain, web::web_error::kWebViewInvalidated,
                                     "The web view was invalidated"));
        } else {
          answer.emplace(Error::make(web::web_error::kDomain, web::web_error::kJavaScriptExceptionOccurred,
                                     error ? error->message : "A JavaScript exception occurred"));
        }
        if (error) g_error_free(error);
        // The completion runs later from the main queue, not inside WebKit's callback, so it may
        // drop the web view or start another script.
        DispatchQueue::main().async(
            [completion = std::move(*completion), answer = std::move(*answer)]() mutable {
              if (completion) completion(std::move(answer));
            });
      },
      pending);
}

// Makes the content manager match the controller as it is now. It is called before loads and
// scripts and once more when a navigation is allowed, so changes to the controller take effect at
// these points and not at once.
void DesktopWebEngine::syncUserContent() {
  const auto& controller = configuration_.userContentController;
  webkit_user_content_manager_remove_all_scripts(content_);
  for (const auto& script : controller->userScripts()) {
    const auto patterns = allowListOf(script);
    std::vector<const char*> allow;
    for (const auto& pattern : patterns) allow.push_back(pattern.c_str());
    // WebKit reads the list up to this null pointer. The entries point into patterns, which must
    // live until the script has been made.
    allow.push_back(nullptr);
    WebKitUserScript* userScript =
        webkit_user_script_new(script.source.c_str(),
                               script.forMainFrameOnly ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME
                                                       : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               script.injectionTime == web::UserScriptInjectionTime::AtDocumentStart
                                   ? WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START
                                   : WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END,
                               patterns.empty() ? nullptr : allow.data(), nullptr);
    webkit_user_content_manager_add_script(content_, userScript);
    webkit_user_script_unref(userScript);
  }

  const auto names = controller->scriptMessageHandlerNames();
  // For handlers a and b and wanted names b and c, a is dropped, b stays connected and c is added.
  // Leaving b alone means that no message to it is lost in between. The set also drops repeated
  // names.
  const std::set<std::string> wanted(names.begin(), names.end());
  for (auto it = handlers_.begin(); it != handlers_.end();) {
    if (wanted.contains(it->first)) {
      ++it;
      continue;
    }
    webkit_user_content_manager_unregister_script_message_handler(content_, it->first.c_str());
    g_signal_handler_disconnect(content_, it->second);
    it = handlers_.erase(it);
  }
  for (const auto& name : wanted) {
    if (handlers_.contains(name)) continue;
    const std::string signal = "script-message-received::" + name;
    // Connected before registering, so no message can come in between.
    const gulong id = g_signal_connect_data(
        content_, signal.c_str(),
        G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
          auto* binding = static_cast<HandlerBinding*>(data);
          binding->engine->receivedScriptMessage(binding->name, result);
        }),
        new HandlerBinding{this, name},
        [](gpointer data, GClosure*) { delete static_cast<HandlerBinding*>(data); }, GConnectFlags(0));
    webkit_user_content_manager_register_script_message_handler(content_, name.c_str());
    handlers_.emplace(name, id);
  }
}

void DesktopWebEngine::receivedScriptMessage(const std::string& name, WebKitJavascriptResult* result) {
  // The handler may drop the web view, and with it this engine, while it runs.
  auto self = shared_from_this();
  auto controller = configuration_.userContentController;
  const std::string address = url().value_or("about:blank");
  controller->deliverScriptMessage(web::ScriptMessage{
      name, jsonFrom(webkit_javascript_result_get_js_value(result)), mainFrameFor(address)});
}

// Returns true when the decision is held and answered later, false to leave it to WebKit.
bool DesktopWebEngine::decidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return false;
  const bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  auto* navigation =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  web::NavigationAction action;
  action.request = requestFrom(webkit_navigation_action_get_request(navigation));
  action.navigationType = navigationType(webkit_navigation_action_get_navigation_type(navigation));
  // A load counts as the engine's own when a reload is marked or its address is the one
  // loadRequest() stored. A redirect does not, even to the same address, and neither does a new
  // window.
  const bool startedHere = !newWindow && !webkit_navigation_action_is_redirect(navigation) &&
                           (requestedType_ || requested_ == action.request.url);
  // WebKit calls the navigations it starts for reload() and goBack() "other".
  if (requestedType_ && action.navigationType == web::NavigationType::Other)
    action.navigationType = *requestedType_;
  // The marks serve one decision and are cleared whether or not they matched; otherwise a later
  // navigation by the page to the same address would pass for the engine's own.
  requestedType_.reset();
  requested_.reset();
  // The way back, or a new window's address in this view, was decided already, when it was asked for.
  if (!newWindow && approved_ == action.request.url) {
    approved_.reset();
    return false;
  }
  // Another navigation came first, so the earlier consent no longer holds.
  approved_.reset();

  // The answer comes after this signal has returned, so the decision needs a reference until then.
  std::shared_ptr<WebKitPolicyDecision> held(WEBKIT_POLICY_DECISION(g_object_ref(decision)),
                                             [](WebKitPolicyDecision* d) { g_object_unref(d); });
  if (startedHere) {
    action.targetFrame = mainFrameFor(action.request.url);
    decideWith(std::move(action), held, nullptr);
    return true;
  }
  std::shared_ptr<WebKitURIRequest> windowRequest;
  if (newWindow) windowRequest = heldRequest(webkit_navigation_action_get_request(navigation));
  decideForPage(std::move(action), held, windowRequest);
  return true;
}

void DesktopWebEngine::decideForPage(web::NavigationAction action, std::shared_ptr<WebKitPolicyDecision> held,
                                     std::shared_ptr<WebKitURIRequest> windowRequest) {
  // WebKitGTK does not say which frame a page's navigation comes from; the page's own frames tell whether
  // it can only be the main document's (every frame of the same origin) or may be another host's.
  auto* pending =
      new PendingFrameCheck{weak_from_this(), std::move(action), std::move(held), std::move(windowRequest)};
  webkit_web_view_evaluate_javascript(
      view_, kSameOriginFrames, -1, kFrameWorld, nullptr, cancellable_,
      [](GObject* object, GAsyncResult* result, gpointer data) {
        std::unique_ptr<PendingFrameCheck> check(static_cast<PendingFrameCheck*>(data));
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(object), result, nullptr);
        // A failed or cancelled script and an answer that is not boolean count as false, so the
        // navigation is then reported as another frame's.
        const bool sameOrigin = value && jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
        if (value) g_object_unref(value);
        auto engine = check->engine.lock();
        if (!engine) {
          // A held decision must still be answered; a window asked for through "create" has none.
          if (check->decision) webkit_policy_decision_ignore(check->decision.get());
          return;
        }
        // With frames of the main document's origin, or with no frames, the frame given is the
        // main one at the committed address; with one foreign frame it is a non-main frame with
        // empty address and host.
        check->action.targetFrame =
            sameOrigin ? mainFrameFor(engine->url().value_or("about:blank")) : web::FrameInfo{false, "", ""};
        engine->decideWith(std::move(check->action), check->decision, check->windowRequest);
      },
      pending);
}

// Returns null in each case, so WebKit makes no window; an allowed address is loaded in this view
// by decideWith().
GtkWidget* DesktopWebEngine::createWindow(WebKitNavigationAction* navigation) {
  WebKitURIRequest* request = webkit_navigation_action_get_request(navigation);
  const char* uri = webkit_uri_request_get_uri(request);
  // A window for scripts to write into has nothing to show in this view.
  if (!uri || !*uri || g_str_has_prefix(uri, "about:blank")) {
    debugLog("a window without an address was asked for and not opened");
    return nullptr;
  }
  web::NavigationAction action;
  action.request = requestFrom(request);
  action.navigationType = navigationType(webkit_navigation_action_get_navigation_type(navigation));
  // There is no policy decision to answer on this path, hence the null.
  decideForPage(std::move(action), nullptr, heldRequest(request));
  return nullptr;
}

void DesktopWebEngine::decideWith(web::NavigationAction action, std::shared_ptr<WebKitPolicyDecision> held,
                                  std::shared_ptr<WebKitURIRequest> windowRequest) {
  std::weak_ptr<DesktopWebEngine> weak = weak_from_this();
  const std::string address = action.request.url;
  const auto allow = [held, weak, address, windowRequest] {
    auto engine = weak.lock();
    // An allowed new window is refused to WebKit all the same, since its address goes into this
    // view. With the engine gone, ignoring is the answer left to give.
    if (held && (!engine || windowRequest)) webkit_policy_decision_ignore(held.get());
    if (!engine) return;
    engine->dataStore_->restoreClientCookies(address, [held, weak, windowRequest] {
      auto engine = weak.lock();
      if (engine) engine->syncUserContent();
      // Without a window request there is a held decision, because decidePolicy() passes one each
      // time and createWindow() gives its request; so held is not null here.
      if (!windowRequest) {
        // A new document is coming: it gets the scripts and handlers as they are now.
        webkit_policy_decision_use(held.get());
      } else if (engine) {
        // No second window: the address opens in this view, already decided.
        engine->approved_ = webkit_uri_request_get_uri(windowRequest.get());
        // This load comes back to decidePolicy() as a plain navigation to the address in
        // approved_, and passes there. A link to X in a new window thus asks the client once:
        // refused as a window, it is loaded as X in this view.
        webkit_web_view_load_request(engine->view_, windowRequest.get());
      }
    });
  };
  if (!client_) {
    allow();
    return;
  }
  // For a window from "create" there is nothing to ignore: refusing means not loading it.
  const auto refuse = [held] {
    if (held) webkit_policy_decision_ignore(held.get());
  };
  web::DecisionHandler handler(
      [allow, refuse](web::NavigationActionPolicy policy) {
        if (policy == web::NavigationActionPolicy::Allow) {
          allow();
        } else {
          refuse();
        }
      },
      // Nobody answered: WebKit must not wait for ever.
      refuse);
  client_->decidePolicyForNavigationAction(action, std::move(handler));
}

void DesktopWebEngine::loadFailed(WebKitLoadEvent event, const char* failingUri, GError* error) {
  // A commit ends the provisional part of a load; a failure after it is not reported to the
  // client.
  if (event == WEBKIT_LOAD_COMMITTED || event == WEBKIT_LOAD_FINISHED) return;
  // The client may drop the web view, and this engine with it, during the call.
  auto self = shared_from_this();
  if (client_)
    client_->didFailProvisionalNavigation(urlErrorFromLoadError(error, failingUri ? failingUri : ""));
}

gboolean DesktopWebEngine::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                          WebKitPolicyDecisionType type, gpointer self) {
  return static_cast<DesktopWebEngine*>(self)->decidePolicy(decision, type);
}

gboolean DesktopWebEngine::onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar* failingUri,
                                        GError* error, gpointer self) {
  auto* engine = static_cast<DesktopWebEngine*>(self);
  // The engine may be gone after this, so nothing below uses it.
  engine->loadFailed(event, failingUri, error);
  // A failed provisional load keeps the document shown, with no error page of WebKit's own.
  return event != WEBKIT_LOAD_COMMITTED;
}

void DesktopWebEngine::onProgress(GObject*, GParamSpec*, gpointer self) {
  auto* engine = static_cast<DesktopWebEngine*>(self);
  // The signal brings no value, so the progress is read from the view.
  if (engine->client_) engine->client_->estimatedProgressDidChange(engine->estimatedProgress());
}

}  // namespace platform::desktop
