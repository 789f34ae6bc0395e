/*
 * Simulates page loading as a chain of main-queue steps. Navigations from the web view and from
 * the simulated page meet in startNavigation, which asks the client; decided then acts on the
 * answer and fetch sends the request. The reply reaches fetched, which either sends a redirect
 * round the same chain or commits the document. At most one main-frame load is held in inFlight_,
 * and its id lets late replies and answers be told apart from current ones. Client callbacks may
 * release the engine, so the steps that lead to them hold a shared pointer to it.
 */
#include "platform/web/HeadlessWebEngine.h"

#include "platform/foundation/Dispatch.h"
#include "platform/net/URLErrors.h"
#include "platform/web/RequestHelpers.h"
#include "platform/web/SameHost.h"
#include "platform/web/URL.h"
#include "platform/web/WebError.h"

namespace platform::web {
namespace {

bool isHttp(const URL& url) {
  return equalsIgnoringCase(url.scheme(), "http") || equalsIgnoringCase(url.scheme(), "https");
}

// An address that does not parse still gives a frame, with an empty host.
FrameInfo frameFor(const std::string& address, bool mainFrame) {
  const auto url = URL::fromString(address);
  return FrameInfo{mainFrame, address, url ? url->host() : std::string()};
}

// The absolute address a "Location" field points at, seen from `base`.
std::optional<std::string> resolveLocation(const URL& base, const std::string& location) {
  if (URL::fromString(location)) return location;
  // Of the values that do not parse as a URL, only those starting with a slash are resolved;
  // fetched turns the empty result into a bad-server-response error.
  if (!location.starts_with('/')) return std::nullopt;
  if (location.starts_with("//")) return base.scheme() + ":" + location;
  std::string origin = base.scheme() + "://" + base.host();
  // An explicit port belongs to the origin, so a path redirect from port 8080 stays on port 8080.
  if (base.port()) origin += ":" + std::to_string(*base.port());
  if (!URL::fromString(origin + location)) return std::nullopt;
  return origin + location;
}

}  // namespace

HeadlessWebEngine::HeadlessWebEngine(const WebViewConfiguration& configuration,
                                     std::shared_ptr<URLTransport> transport)
    : configuration_(configuration), transport_(std::move(transport)) {}

HeadlessWebEngine::~HeadlessWebEngine() {
  // A page that goes stops its load.
  if (inFlight_ && inFlight_->task) inFlight_->task->cancel();
  // Scripts still waiting hear that the page is gone, as their callers expect an answer.
  for (auto& completion : pendingScripts_) {
    // Each block owns its completion and captures nothing of the engine, so it can run after the
    // destructor has finished.
    DispatchQueue::main().async([completion = std::move(completion)] {
      if (completion) {
        completion(
            Error::make(web_error::kDomain, web_error::kWebViewInvalidated, "The web view was invalidated"));
      }
    });
  }
}

void HeadlessWebEngine::setClient(WebEngineClient* client) {
  client_ = client;
}

void HeadlessWebEngine::loadRequest(const URLRequest& request) {
  startNavigationLater(NavigationAction{request, frameFor(request.url, true), NavigationType::Other});
}

void HeadlessWebEngine::reload() {
  if (!current_) return;
  startNavigationLater(
      NavigationAction{current_->request, frameFor(current_->request.url, true), NavigationType::Reload});
}

void HeadlessWebEngine::goBack() {
  if (back_.empty()) return;
  // The entry is only read here. commitMainFrame removes it once the document arrives, so a
  // refused or failed step back leaves the list unchanged.
  const auto& request = back_.back().request;
  startNavigationLater(NavigationAction{request, frameFor(request.url, true), NavigationType::BackForward});
}

bool HeadlessWebEngine::canGoBack() const {
  return !back_.empty();
}

std::optional<std::string> HeadlessWebEngine::url() const {
  if (!current_) return std::nullopt;
  return current_->request.url;
}

void HeadlessWebEngine::evaluateJavaScript(const std::string& source, ScriptCompletion completion) {
  evaluated_.push_back(source);
  pendingScripts_.push_back(std::move(completion));
  if (responder_) finishScript(responder_(source));
}

void HeadlessWebEngine::clickLink(const std::string& address) {
  startNavigation(
      NavigationAction{requestWithURL(address), frameFor(address, true), NavigationType::LinkActivated});
}

void HeadlessWebEngine::redirect(const std::string& address) {
  startNavigation(NavigationAction{requestWithURL(address), frameFor(address, true), NavigationType::Other});
}

void HeadlessWebEngine::navigateSubFrame(const std::string& address) {
  startNavigation(NavigationAction{requestWithURL(address), frameFor(address, false), NavigationType::Other});
}

bool HeadlessWebEngine::postScriptMessage(const std::string& name, nlohmann::json body) {
  return postScriptMessage(name, std::move(body), mainFrameInfo());
}

bool HeadlessWebEngine::postScriptMessage(const std::string& name, nlohmann::json body, FrameInfo frame) {
  // The handler may drop the web view, and with it this engine, while it runs.
  auto self = shared_from_this();
  auto controller = configuration_.userContentController;
  return controller->deliverScriptMessage(ScriptMessage{name, std::move(body), std::move(frame)});
}

void HeadlessWebEngine::setScriptResponder(
    std::function<Result<nlohmann::json>(const std::string&)> responder) {
  responder_ = std::move(responder);
}

void HeadlessWebEngine::finishScript(Result<nlohmann::json> result) {
  if (pendingScripts_.empty()) return;
  auto completion = std::move(pendingScripts_.front());
  pendingScripts_.pop_front();
  // The completion leaves the queue before it is scheduled, so a script evaluated from inside it
  // waits in its own place.
  DispatchQueue::main().async([completion = std::move(completion), result = std::move(result)]() mutable {
    if (completion) completion(std::move(result));
  });
}

std::vector<std::string> HeadlessWebEngine::documentStartScriptsForHost(const std::string& host) const {
  std::vector<std::string> sources;
  for (const auto& script : injected_) {
    // injected_ gathers records across all documents, so a host loaded twice gives its sources
    // twice.
    if (script.injectionTime == UserScriptInjectionTime::AtDocumentStart && script.frame.host == host) {
      sources.push_back(script.source);
    }
  }
  return sources;
}

std::vector<std::string> HeadlessWebEngine::backList() const {
  std::vector<std::string> list;
  for (const auto& entry : back_) list.push_back(entry.request.url);
  return list;
}

std::optional<std::string> HeadlessWebEngine::documentBody() const {
  if (!current_) return std::nullopt;
  return current_->body;
}

void HeadlessWebEngine::startNavigationLater(NavigationAction action) {
  // The weak pointer lets a queued navigation lapse when the engine goes first.
  DispatchQueue::main().async([weak = weak_from_this(), action = std::move(action)]() mutable {
    if (auto engine = weak.lock()) engine->startNavigation(std::move(action));
  });
}

void HeadlessWebEngine::startNavigation(NavigationAction action, std::optional<uint64_t> redirectOf) {
  auto self = shared_from_this();
  // Recorded ahead of the address check and the decision, so the list also holds malformed and
  // refused navigations.
  actions_.push_back(action);
  if (!URL::fromString(action.request.url)) {
    if (action.targetFrame.isMainFrame && client_) {
      client_->didFailProvisionalNavigation(makeURLError(url_error::kBadURL, action.request.url));
    }
    return;
  }
  if (!client_) {
    decided(action, NavigationActionPolicy::Allow, redirectOf);
    return;
  }
  std::weak_ptr<HeadlessWebEngine> weak = self;
  // The first callback does nothing once the engine is gone. The second shares ownership of the
  // undecided list instead, so it needs no engine to record the address.
  DecisionHandler handler(
      [weak, action, redirectOf](NavigationActionPolicy policy) {
        if (auto engine = weak.lock()) engine->decided(action, policy, redirectOf);
      },
      [undecided = undecided_, address = action.request.url] { undecided->push_back(address); });
  client_->decidePolicyForNavigationAction(action, std::move(handler));
}

void HeadlessWebEngine::decided(const NavigationAction& action, NavigationActionPolicy policy,
                                std::optional<uint64_t> redirectOf) {
  auto self = shared_from_this();
  // The answer to a redirect may come after its load was replaced. If load 1 waits for a decision
  // while load 2 begins, the late answer carries id 1, finds id 2 and is dropped.
  if (redirectOf && (!inFlight_ || inFlight_->id != *redirectOf)) return;
  if (policy == NavigationActionPolicy::Cancel) {
    // Refusing a redirect ends the load it belongs to. Refusing a fresh navigation leaves the
    // shown document and any load in flight as they were.
    if (redirectOf) {
      endLoadWithError(Error::make(web_error::kFrameLoadDomain,
                                   web_error::kFrameLoadInterruptedByPolicyChange, "Frame load interrupted"));
    }
    return;
  }
  // startNavigation has already parsed this address, so the result can be dereferenced below.
  const auto url = URL::fromString(action.request.url);
  // Sub-frames are not fetched and touch neither history nor progress; only their user scripts are
  // recorded.
  if (!action.targetFrame.isMainFrame) {
    if (isHttp(*url) || equalsIgnoringCase(url->scheme(), "about")) injectScripts(action.targetFrame);
    return;
  }
  if (redirectOf) {
    if (!isHttp(*url)) {
      endLoadWithError(makeURLError(url_error::kUnsupportedURL, action.request.url));
      return;
    }
    // The load keeps its id, first request and redirect count, and only its current action moves
    // on to the new address.
    inFlight_->action = action;
    fetch(inFlight_->id, action.request);
    return;
  }
  if (equalsIgnoringCase(url->scheme(), "about")) {
    // An about page needs no transport, so it replaces any running load and commits an empty body
    // at once.
    cancelLoadInFlight();
    setProgress(0.1);
    commitMainFrame(action, std::string());
    setProgress(1.0);
    return;
  }
  if (!isHttp(*url)) {
    if (client_) {
      client_->didFailProvisionalNavigation(makeURLError(url_error::kUnsupportedURL, action.request.url));
    }
    return;
  }
  beginMainFrameLoad(action);
}

void HeadlessWebEngine::beginMainFrameLoad(const NavigationAction& action) {
  // The older load is given up only now, after the new one was allowed, and its cancellation is
  // reported before the new load exists.
  cancelLoadInFlight();
  // The counter is raised first, so ids start at 1 and a new load differs from every earlier one.
  inFlight_ = Load{++nextLoadId_, action, action.request, 0, nullptr};
  setProgress(0.1);
  fetch(inFlight_->id, action.request);
}

void HeadlessWebEngine::fetch(uint64_t loadId, URLRequest request) {
  // Every redirect is a navigation of its own, for the delegate to decide.
  request.followsRedirects = false;
  std::weak_ptr<HeadlessWebEngine> weak = weak_from_this();
  auto task = transport_->dataTaskWithRequest(
      std::move(request),
      [weak, loadId](std::string data, std::optional<HTTPURLResponse> response, std::optional<Error> error) {
        // The reply moves to the main queue before it touches the engine, whatever thread the
        // transport calls back on.
        DispatchQueue::main().async([weak, loadId, data = std::move(data), response = std::move(response),
                                     error = std::move(error)]() mutable {
          if (auto engine = weak.lock())
            engine->fetched(loadId, std::move(data), std::move(response), std::move(error));
        });
      });
  // Stored before it is resumed, so that cancelLoadInFlight can reach the task as soon as it runs.
  inFlight_->task = task;
  task->resume();
}

void HeadlessWebEngine::fetched(uint64_t loadId, std::string data, std::optional<HTTPURLResponse> response,
                                std::optional<Error> error) {
  auto self = shared_from_this();
  // A reply for a load that was cancelled or replaced is ignored.
  if (!inFlight_ || inFlight_->id != loadId) return;
  if (error || !response) {
    endLoadWithError(error ? *error
                           : makeURLError(url_error::kBadServerResponse, inFlight_->action.request.url));
    return;
  }
  const int status = response->statusCode;
  const auto location = response->valueForHTTPHeaderField("Location");
  if ((status == 301 || status == 302 || status == 303 || status == 307 || status == 308) && location) {
    const auto base = URL::fromString(inFlight_->action.request.url);
    const auto target = resolveLocation(*base, *location);
    if (!target) {
      endLoadWithError(makeURLError(url_error::kBadServerResponse, *location));
      return;
    }
    // The count is raised before the comparison, so 16 redirects are followed and the 17th fails
    // the load.
    if (++inFlight_->redirects > kMaximumRedirects) {
      endLoadWithError(makeURLError(url_error::kHTTPTooManyRedirects, *target));
      return;
    }
    NavigationAction next = inFlight_->action;
    next.request.url = *target;
    // Headers are taken afresh from the first request, not from the previous hop. A chain that
    // leaves the first host and returns therefore loses the cookie on the way and has it again on
    // return.
    next.request.headers = inFlight_->first.headers;
    const auto first = URL::fromString(inFlight_->first.url);
    if (!isAddressOnHost(*target, first ? first->host() : std::string())) {
      std::erase_if(next.request.headers,
                    [](const auto& field) { return equalsIgnoringCase(field.first, "Cookie"); });
    }
    next.targetFrame = frameFor(*target, true);
    next.navigationType = NavigationType::Other;
    // Passing the load id marks this as a continuation, so decided resumes the same load instead
    // of beginning another.
    startNavigation(std::move(next), loadId);
    return;
  }
  // Copied out because the reset on the next line destroys the load that holds it.
  NavigationAction action = inFlight_->action;
  inFlight_.reset();
  commitMainFrame(action, std::move(data));
  setProgress(1.0);
}

void HeadlessWebEngine::endLoadWithError(const Error& error) {
  // Cleared before the client is told, so isLoading is already false inside the callback.
  inFlight_.reset();
  if (client_) client_->didFailProvisionalNavigation(error);
  setProgress(1.0);
}

void HeadlessWebEngine::cancelLoadInFlight() {
  if (!inFlight_) return;
  // The address is copied while the load still exists, because the error is built after the reset.
  const std::string address = inFlight_->action.request.url;
  if (inFlight_->task) inFlight_->task->cancel();
  inFlight_.reset();
  if (client_) client_->didFailProvisionalNavigation(makeURLError(url_error::kCancelled, address));
}

void HeadlessWebEngine::commitMainFrame(const NavigationAction& action, std::string body) {
  // Going back consumes the newest entry and does not keep the document being left. With A and B
  // in the list and C shown, going back shows B and leaves only A.
  if (action.navigationType == NavigationType::BackForward) {
    if (!back_.empty()) back_.pop_back();
  } else if (action.navigationType != NavigationType::Reload && current_) {
    // The moved-from entry is replaced just below. For the first document there is nothing to
    // push, so the list stays empty.
    back_.push_back(std::move(*current_));
  }
  current_ = Entry{action.request, std::move(body)};
  injectScripts(action.targetFrame);
}

void HeadlessWebEngine::injectScripts(const FrameInfo& frame) {
  // The outer loop puts all document-start scripts before the document-end ones, while scripts of
  // the same time keep their registered order.
  for (auto time : {UserScriptInjectionTime::AtDocumentStart, UserScriptInjectionTime::AtDocumentEnd}) {
    for (const auto& script : configuration_.userContentController->userScripts()) {
      if (script.injectionTime == time && script.appliesTo(frame)) {
        injected_.push_back(InjectedScript{frame, time, script.source});
      }
    }
  }
}

void HeadlessWebEngine::setProgress(double progress) {
  // Repeated values are not reported, so a redirected load announces 0.1 once, however many hops
  // it takes.
  if (progress == progress_) return;
  progress_ = progress;
  if (client_) client_->estimatedProgressDidChange(progress);
}

FrameInfo HeadlessWebEngine::mainFrameInfo() const {
  // Before the first commit the frame counts as about:blank.
  return frameFor(current_ ? current_->request.url : std::string("about:blank"), true);
}

}  // namespace platform::web
