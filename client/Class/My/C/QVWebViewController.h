#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/Class/My/V/QVGameViewDelegate.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/ViewController.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/ScriptMessageHandler.h"
#include "platform/web/WebView.h"

// The base of every portal page in the tab bar: builds the page's web view with the login cookies, answers
// the page's script messages (share, login, back), decides each navigation, opens and closes the game view,
// offers a reload when the device is offline and logs the user out when a page asks.
class QVWebViewController : public platform::ui::ViewController,
                            public QVGameViewDelegate,
                            public platform::web::NavigationDelegate,
                            public platform::web::ScriptMessageHandler {
 public:
  QVWebViewController() = default;
  ~QVWebViewController() override;

  void viewDidLoad() override;
  void didReceiveMemoryWarning() override;

  // Builds the page's web view with `frame` and loads `url`; does nothing once the web view exists.
  void initWebViewWihtFrame(platform::ui::Rect frame, const std::string& url);

  std::shared_ptr<platform::web::WebView> webView() const { return webView_; }
  // The page's own address after construction, then the address of the latest navigation decided.
  const std::string& currentURL() const { return currentURL_; }
  bool isHome() const { return isHome_; }
  void setIsHome(bool isHome) { isHome_ = isHome; }

  // The page addresses, computed from KWebHostQV on every call.
  std::string homeURL() const;
  std::string giftURL() const;
  std::string gameURL() const;
  std::string userURL() const;
  std::string serverURL() const;

  // Script messages of the page, navigations, the game view's close.
  void didReceiveScriptMessage(platform::web::UserContentController& controller,
                               const platform::web::ScriptMessage& message) override;
  void decidePolicyForNavigationAction(platform::web::WebView& webView,
                                       const platform::web::NavigationAction& navigationAction,
                                       platform::web::DecisionHandler decisionHandler) override;
  void didFailProvisionalNavigation(platform::web::WebView& webView, const platform::Error& error) override;
  void gameViewLogout(QVGameView& gameView, bool isLogout) override;

  // Bar items: back in the page's history; clear the web data (cookies kept).
  void backClick();
  void delegateCache();

  // Asks whether to log out; qv_logout logs out without asking.
  void qv_userLogout();
  void qv_logout();

  // Offers a non-web address other than "about:blank" to another application (the last navigation rule).
  void vrem_vnkIapBMaiBeginBMaiWihtURL(const std::string& url);
  // Starts with neither "http://" nor "https://".
  static bool vrem_isOpenAppSpecialURLValue(std::string_view text);
  // Asks the system to open the address; `complete` hears whether an application took it.
  void vrem_openURL(const std::string& url, std::function<void(bool)> complete);
  // The same three again, unused by the page itself.
  void vnkPayBeginPayWihtURL(const std::string& url);
  static bool isOpenAppSpecialURLValue(std::string_view text);
  void openURL(const std::string& url, std::function<void(bool)> complete);

 protected:
  // The home page's own rule, tried when isHome is set: it decides, exactly once. The base does nothing.
  virtual void qv_webView(platform::web::WebView& webView,
                          const platform::web::NavigationAction& navigationAction,
                          platform::web::DecisionHandler decisionHandler);

  // Where a tab page puts its web view: below the status bar, above the bar heights of the screen.
  static platform::ui::Rect tabPageFrame();
  // The two-section filter of the list pages: below the top, white titles and a white stripe, first section
  // selected. `changed` runs when the user picks a section.
  static std::shared_ptr<platform::ui::SegmentedControl> makeListSegmentedControl(
      std::vector<std::string> titles, std::function<void(platform::ui::SegmentedControl&)> changed);
  // Loads a plain request for `url` on the main queue, after the current event.
  void loadLater(const std::string& url);
  // Shows the page's spinner and loads a plain request for `url`; the progress observer hides the spinner.
  void reloadWithSpinner(const std::string& url);

 private:
  void openGameView(const std::string& address);

  std::shared_ptr<platform::web::WebView> webView_;
  platform::web::WebView::ObserverId progressObserver_ = 0;
  std::string currentURL_;
  bool isHome_ = false;
};
