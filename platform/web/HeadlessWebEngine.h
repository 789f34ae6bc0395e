#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/URLTransport.h"
#include "platform/web/WebEngine.h"

namespace platform::web {

// An engine without rendering or JavaScript. It fetches each main-frame document through its transport (so
// a server sees the request's header fields) and follows its redirects itself, putting every navigation and
// every redirect to the delegate; a "Cookie" field goes only to the host of the load's first request. What
// the web view starts (load, reload, back) is decided on a later turn of the main queue, as with a real
// engine, so its caller can finish setting the view up first. It reports the progress (0.1 when a load
// starts, 1.0 when it ends, also by failure), keeps a back list, and records the user scripts each new
// document would run. Tests drive what a page would do: follow a link, move itself elsewhere, load a
// sub-frame, post script messages, answer evaluated scripts. Main thread only.
class HeadlessWebEngine final : public WebEngine, public std::enable_shared_from_this<HeadlessWebEngine> {
 public:
  struct InjectedScript {
    FrameInfo frame;
    UserScriptInjectionTime injectionTime;
    std::string source;
  };
  static constexpr int kMaximumRedirects = 16;

  HeadlessWebEngine(const WebViewConfiguration& configuration, std::shared_ptr<URLTransport> transport);
  ~HeadlessWebEngine() override;

  void setClient(WebEngineClient* client) override;
  void loadRequest(const URLRequest& request) override;
  void reload() override;
  void goBack() override;
  bool canGoBack() const override;
  std::optional<std::string> url() const override;
  double estimatedProgress() const override { return progress_; }
  void evaluateJavaScript(const std::string& source, ScriptCompletion completion) override;

  // What a page does.
  void clickLink(const std::string& address);
  // The page sends its main frame elsewhere by itself (a script or a refresh).
  void redirect(const std::string& address);
  void navigateSubFrame(const std::string& address);
  // From the main frame of the document shown; false when no handler has the name.
  bool postScriptMessage(const std::string& name, nlohmann::json body);
  bool postScriptMessage(const std::string& name, nlohmann::json body, FrameInfo frame);

  // Evaluated scripts wait for an answer: from the responder when one is set, else from finishScript().
  void setScriptResponder(std::function<Result<nlohmann::json>(const std::string& source)> responder);
  const std::vector<std::string>& evaluatedScripts() const { return evaluated_; }
  size_t pendingScriptCount() const { return pendingScripts_.size(); }
  // Answers the oldest waiting script; its completion runs on the main queue.
  void finishScript(Result<nlohmann::json> result);

  // What the engine saw.
  const std::vector<NavigationAction>& navigationActions() const { return actions_; }
  const std::vector<std::string>& undecidedNavigations() const { return *undecided_; }
  const std::vector<InjectedScript>& injectedScripts() const { return injected_; }
  // Document-start script sources of the frames with that host, in order.
  std::vector<std::string> documentStartScriptsForHost(const std::string& host) const;
  std::vector<std::string> backList() const;
  // The body of the document shown.
  std::optional<std::string> documentBody() const;
  bool isLoading() const { return inFlight_.has_value(); }
  const WebViewConfiguration& configuration() const { return configuration_; }

 private:
  struct Entry {
    URLRequest request;
    std::string body;
  };
  struct Load {
    uint64_t id;
    NavigationAction action;
    // The request the load began with, whose "Cookie" field only its own host gets.
    URLRequest first;
    int redirects = 0;
    std::shared_ptr<URLSessionDataTask> task;
  };

  // Puts the navigation to the delegate on a later turn of the main queue.
  void startNavigationLater(NavigationAction action);
  void startNavigation(NavigationAction action, std::optional<uint64_t> redirectOf = std::nullopt);
  void decided(const NavigationAction& action, NavigationActionPolicy policy,
               std::optional<uint64_t> redirectOf);
  void beginMainFrameLoad(const NavigationAction& action);
  void fetch(uint64_t loadId, URLRequest request);
  void fetched(uint64_t loadId, std::string data, std::optional<HTTPURLResponse> response,
               std::optional<Error> error);
  void endLoadWithError(const Error& error);
  void commitMainFrame(const NavigationAction& action, std::string body);
  void injectScripts(const FrameInfo& frame);
  void cancelLoadInFlight();
  void setProgress(double progress);
  FrameInfo mainFrameInfo() const;

  WebViewConfiguration configuration_;
  std::shared_ptr<URLTransport> transport_;
  WebEngineClient* client_ = nullptr;
  double progress_ = 0;
  std::optional<Entry> current_;
  std::vector<Entry> back_;
  std::optional<Load> inFlight_;
  uint64_t nextLoadId_ = 0;
  std::vector<NavigationAction> actions_;
  std::shared_ptr<std::vector<std::string>> undecided_ = std::make_shared<std::vector<std::string>>();
  std::vector<InjectedScript> injected_;
  std::vector<std::string> evaluated_;
  std::deque<ScriptCompletion> pendingScripts_;
  std::function<Result<nlohmann::json>(const std::string&)> responder_;
};

}  // namespace platform::web
