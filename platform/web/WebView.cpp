/*
 * Puts an engine behind a view: page calls go down to engine_, and the engine's callbacks come
 * back through the private client overrides to the delegate and the progress observers. The engine
 * knows the view by a raw pointer and, being shared, may outlive it, so the constructor registers
 * the view and the destructor takes it off again.
 */
#include "platform/web/WebView.h"

#include <cassert>
#include <vector>

#include "platform/foundation/Dispatch.h"

namespace platform::web {

std::shared_ptr<WebView> WebView::make(ui::Rect frame, WebViewConfiguration configuration) {
  // The constructor is private, which std::make_shared cannot reach, hence the plain new.
  std::shared_ptr<WebView> view(new WebView(frame, std::move(configuration)));
  view->scrollView_ = std::make_shared<ui::ScrollView>(view->bounds());
  view->addSubview(view->scrollView_);
  return view;
}

// The engine is made from the member, not the parameter, which has been moved from by then. This
// relies on configuration_ being declared before engine_.
WebView::WebView(ui::Rect frame, WebViewConfiguration configuration)
    : ui::View(frame), configuration_(std::move(configuration)), engine_(makeWebEngine(configuration_)) {
  engine_->setClient(this);
}

WebView::~WebView() {
  engine_->setClient(nullptr);
}

void WebView::loadRequest(const URLRequest& request) {
  assert(isMainThread());
  engine_->loadRequest(request);
}

void WebView::reload() {
  engine_->reload();
}

void WebView::goBack() {
  engine_->goBack();
}

bool WebView::canGoBack() const {
  return engine_->canGoBack();
}

std::optional<std::string> WebView::url() const {
  return engine_->url();
}

void WebView::evaluateJavaScript(const std::string& source, WebEngine::ScriptCompletion completion) {
  assert(isMainThread());
  engine_->evaluateJavaScript(source, std::move(completion));
}

void WebView::layoutSubviews() {
  scrollView_->setFrame(bounds());
}

double WebView::estimatedProgress() const {
  return engine_->estimatedProgress();
}

WebView::ObserverId WebView::addEstimatedProgressObserver(ProgressObserver observer) {
  // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a later
  // observer.
  const ObserverId id = nextObserverId_++;
  observers_.emplace(id, std::move(observer));
  return id;
}

void WebView::removeEstimatedProgressObserver(ObserverId id) {
  observers_.erase(id);
}

void WebView::decidePolicyForNavigationAction(const NavigationAction& action,
                                              DecisionHandler decisionHandler) {
  // The delegate may drop this view (or itself) while it decides; both stay until it has returned.
  auto self = weak_from_this().lock();
  auto delegate = delegate_.lock();
  if (!delegate) {
    // A missing or expired delegate counts as consent, the same answer as the delegate's default.
    decisionHandler(NavigationActionPolicy::Allow);
    return;
  }
  delegate->decidePolicyForNavigationAction(*this, action, std::move(decisionHandler));
}

void WebView::didFailProvisionalNavigation(const Error& error) {
  auto self = weak_from_this().lock();
  if (auto delegate = delegate_.lock()) delegate->didFailProvisionalNavigation(*this, error);
}

void WebView::estimatedProgressDidChange(double progress) {
  // Keeps the view, and observers_ with it, alive if an observer drops the last reference.
  auto self = weak_from_this().lock();
  std::vector<ObserverId> ids;
  // Observers may add or remove observers while they run, so the loop walks a copy of the ids
  // instead of the map. One added during this round first hears the next change.
  for (const auto& entry : observers_) ids.push_back(entry.first);
  for (auto id : ids) {
    // An observer removed by an earlier one hears nothing more.
    const auto it = observers_.find(id);
    if (it == observers_.end()) continue;
    // The copy keeps the function alive while it runs, even when it removes itself from the map.
    auto observer = it->second;
    observer(progress);
  }
}

}  // namespace platform::web
