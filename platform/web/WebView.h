#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/WebEngine.h"
#include "platform/web/WebViewConfiguration.h"

namespace platform::web {

// A view that shows web pages through its engine. Made with make(); main thread only. The navigation delegate
// is held weakly; the configuration's user content controller is shared with the engine.
class WebView : public ui::View, private WebEngineClient {
 public:
  using ProgressObserver = std::function<void(double estimatedProgress)>;
  using ObserverId = uint64_t;

  static std::shared_ptr<WebView> make(ui::Rect frame, WebViewConfiguration configuration);
  ~WebView() override;
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  std::string className() const override { return "WebView"; }
  const WebViewConfiguration& configuration() const { return configuration_; }

  void loadRequest(const URLRequest& request);
  void reload();
  void goBack();
  bool canGoBack() const;
  std::optional<std::string> url() const;
  // The completion runs on the main queue with the script's value or an error.
  void evaluateJavaScript(const std::string& source, WebEngine::ScriptCompletion completion);

  double estimatedProgress() const;
  // Observers hear every change of the estimated progress, with its new value, as it happens.
  ObserverId addEstimatedProgressObserver(ProgressObserver observer);
  void removeEstimatedProgressObserver(ObserverId id);

  void setNavigationDelegate(const std::shared_ptr<NavigationDelegate>& delegate) { delegate_ = delegate; }
  std::shared_ptr<NavigationDelegate> navigationDelegate() const { return delegate_.lock(); }

  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
  // The page's scroll view, which fills the web view.
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  void layoutSubviews() override;

  WebEngine& engine() { return *engine_; }

 private:
  WebView(ui::Rect frame, WebViewConfiguration configuration);

  void decidePolicyForNavigationAction(const NavigationAction& action,
                                       DecisionHandler decisionHandler) override;
  void didFailProvisionalNavigation(const Error& error) override;
  void estimatedProgressDidChange(double progress) override;

  WebViewConfiguration configuration_;
  std::shared_ptr<WebEngine> engine_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::weak_ptr<NavigationDelegate> delegate_;
  std::map<ObserverId, ProgressObserver> observers_;
  ObserverId nextObserverId_ = 1;
  bool opaque_ = true;
  bool scrollEnabled_ = true;
};

}  // namespace platform::web
