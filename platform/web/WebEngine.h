#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/net/URLRequest.h"
#include "platform/web/DecisionHandler.h"
#include "platform/web/NavigationAction.h"
#include "platform/web/WebViewConfiguration.h"

namespace platform::web {

// What an engine tells its web view, on the main thread. On WebKitGTK these are the "decide-policy" signal
// (navigation actions), "load-failed" before the load committed, and "notify::estimated-load-progress";
// script messages go straight to the configuration's user content controller ("script-message-received").
class WebEngineClient {
 public:
  virtual ~WebEngineClient() = default;
  virtual void decidePolicyForNavigationAction(const NavigationAction& action,
                                               DecisionHandler decisionHandler) = 0;
  virtual void didFailProvisionalNavigation(const Error& error) = 0;
  virtual void estimatedProgressDidChange(double progress) = 0;
};

// The page behind a web view: the headless engine that tests drive, or a real one on the desktop. Main thread
// only.
class WebEngine {
 public:
  using ScriptCompletion = std::function<void(Result<nlohmann::json>)>;

  virtual ~WebEngine() = default;

  // The web view that hears the engine; nothing detaches it.
  virtual void setClient(WebEngineClient* client) = 0;
  virtual void loadRequest(const URLRequest& request) = 0;
  virtual void reload() = 0;
  virtual void goBack() = 0;
  virtual bool canGoBack() const = 0;
  // The address of the document shown, once one has committed.
  virtual std::optional<std::string> url() const = 0;
  virtual double estimatedProgress() const = 0;
  // The completion runs on the main queue, with the script's value or an error.
  virtual void evaluateJavaScript(const std::string& source, ScriptCompletion completion) = 0;
};

// Makes the engines of new web views; the backend installs one at start-up.
class WebEngineProvider {
 public:
  virtual ~WebEngineProvider() = default;
  virtual std::shared_ptr<WebEngine> makeEngine(const WebViewConfiguration& configuration) = 0;
};

void installWebEngineProvider(WebEngineProvider* provider);
void uninstallWebEngineProvider(WebEngineProvider* provider);

// An engine from the installed provider; without one, a headless engine on the shared URL session.
std::shared_ptr<WebEngine> makeWebEngine(const WebViewConfiguration& configuration);

}  // namespace platform::web
