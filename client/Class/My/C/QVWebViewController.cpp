/*
 * Runs a portal page in one web view and decides what becomes of each address it asks for.
 * Subclasses call initWebViewWihtFrame from viewDidLoad; from then on navigation passes through
 * decidePolicyForNavigationAction, which may load something else, open a game over the window,
 * show the login screen or turn to another application. currentURL_ carries the latest address to
 * the login screen and to the retry after a failed load. Deferred work holds the page weakly,
 * since a login or logout can replace the window's root while that work is pending.
 */
#include "client/Class/My/C/QVWebViewController.h"

#include <chrono>

#include "client/Class/Login/M/VNKUserManager.h"
#include "client/Class/My/C/QVAppOpener.h"
#include "client/Class/My/C/QVLoginScreenFactory.h"
#include "client/Class/My/C/QVNavigationRules.h"
#include "client/Class/My/C/QVPortalCookies.h"
#include "client/Class/My/C/QVPortalWebConfiguration.h"
#include "client/Class/My/V/QVGameView.h"
#include "client/Class/Share/QVUMShareHelper.h"
#include "client/Config/FoundationClass/ProgressHUD/ProgressOverlay+QVExtension.h"
#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"
#include "client/Config/FoundationClass/QVRootTabBarController.h"
#include "client/Config/QVConst.h"
#include "client/Config/QVMacros.h"
#include "client/Expand/Tool/QVAlertView.h"
#include "client/Expand/Tool/QVCacheManager.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/sdk/PaymentService.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/web/RequestHelpers.h"
#include "platform/web/URL.h"

using platform::URLRequest;
using platform::web::DecisionHandler;
using platform::web::NavigationActionPolicy;
using platform::web::WebView;

namespace {

// initWebViewWihtFrame registers these three names and the destructor removes them, so a new name
// has to go into both lists.
constexpr const char* kShareAction = "iosGameShareAction";
constexpr const char* kBackAction = "iosGameBackAction";
constexpr const char* kLoginAction = "iosGameLoginAction";
constexpr std::chrono::seconds kPolicyLoadTimeout{30};
constexpr std::chrono::milliseconds kWeixinDelay{500};

}  // namespace

QVWebViewController::~QVWebViewController() {
  // A page whose web view was never made has no observer and no handlers to take back.
  if (!webView_) return;
  webView_->removeEstimatedProgressObserver(progressObserver_);
  auto& content = *webView_->configuration().userContentController;
  for (const char* name : {kShareAction, kLoginAction, kBackAction})
    content.removeScriptMessageHandlerForName(name);
}

std::string QVWebViewController::homeURL() const {
  return KWebHostQV();
}
std::string QVWebViewController::giftURL() const {
  return KWebHostQV() + "/gift/";
}
std::string QVWebViewController::gameURL() const {
  return KWebHostQV() + "/games/";
}
std::string QVWebViewController::userURL() const {
  return KWebHostQV() + "/my/";
}
std::string QVWebViewController::serverURL() const {
  return KWebHostQV() + "/news/";
}

void QVWebViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  // The buttons belong to this page's navigation item, so their callbacks must not own the page.
  std::weak_ptr<QVWebViewController> weak = sharedAs<QVWebViewController>();
  navigationItem().setLeftBarButtonItem(
      platform::ui::BarButtonItem::withImage(platform::ui::Image::named("icon_back-"), [weak] {
        if (auto self = weak.lock()) self->backClick();
      }));
  navigationItem().setRightBarButtonItem(
      platform::ui::BarButtonItem::withImage(platform::ui::Image::named("icon_update"), [weak] {
        if (auto self = weak.lock()) self->delegateCache();
      }));
}

void QVWebViewController::initWebViewWihtFrame(platform::ui::Rect frame, const std::string& url) {
  // The first call settles frame and address; a second one would otherwise add another view and
  // register the observer and handlers again.
  if (webView_) return;
  // The content controller keeps its handlers alive; the weak forwarder lets this page go with its tab bar.
  auto configuration = QVPortalWebConfiguration::make(
      std::weak_ptr<platform::web::ScriptMessageHandler>(sharedAs<QVWebViewController>()),
      {kShareAction, kBackAction, kLoginAction});

  auto webView = WebView::make(frame, std::move(configuration));
  webView->setOpaque(false);
  webView->setNavigationDelegate(sharedAs<QVWebViewController>());

  URLRequest request = platform::web::requestWithURL(url);
  currentURL_ = url;
  // The document-start script acts only once a document exists, so the first request has to bring
  // the cookies itself.
  QVPortalCookies::addCookieHeader(request);
  QVExtension::qv_showProgressHUDAddedToView(view());

  webView->loadRequest(request);
  // Set before the observer is added, because its callback ignores progress while webView_ is
  // empty.
  webView_ = webView;
  std::weak_ptr<QVWebViewController> weak = sharedAs<QVWebViewController>();
  progressObserver_ = webView->addEstimatedProgressObserver([weak](double) {
    // Moves to the main queue for the view work and reads the progress afresh there: if another
    // load has started meanwhile, the value is below 1.0 and the spinner stays.
    platform::DispatchQueue::main().async([weak] {
      auto self = weak.lock();
      if (self && self->webView_ && self->webView_->estimatedProgress() >= 1.0)
        QVExtension::qv_hideHUDForView(self->view());
    });
  });
  view()->addSubview(webView);
  // iOS 11 moved inset adjustment from the view controller to the scroll view, so the switch in
  // viewDidLoad does not cover it.
  if (platform::DeviceProfile::current().systemMajorVersion() >= 11) {
    webView->scrollView()->setContentInsetAdjustmentBehavior(platform::ui::ContentInsetAdjustment::Never);
  }
}

// Leaves s points free above the page and b below it. A notched 375 x 812 screen gives y 44 and
// height 812 - 88 - 44 = 680; a plain 375 x 667 screen gives y 20 and height 667 - 64 - 20 = 583.
platform::ui::Rect QVWebViewController::tabPageFrame() {
  const auto screen = platform::ui::Screen::mainBounds();
  const bool notched = isIPhoneXSeries();
  const double s = notched ? 44 : 20;
  const double b = notched ? 88 : 64;
  return platform::ui::Rect(0, s, screen.width(), screen.height() - b - s);
}

std::shared_ptr<platform::ui::SegmentedControl> QVWebViewController::makeListSegmentedControl(
    std::vector<std::string> titles, std::function<void(platform::ui::SegmentedControl&)> changed) {
  using platform::ui::Color;
  using platform::ui::ControlState;
  using platform::ui::Font;
  const auto screen = platform::ui::Screen::mainBounds();
  auto control = std::make_shared<platform::ui::SegmentedControl>(std::move(titles));
  // On a screen 375 wide this leaves 375 - 40 - 44 - 44 = 247 points.
  control->setFrame(platform::ui::Rect(0, 100, screen.width() - 40 - 44 - 44, 44));
  control->setSelectedSegmentIndex(0);
  control->setBackgroundColor(Color::clear());
  control->setTitleTextAttributes({Color::white(), Font::systemFont(18)}, ControlState::Normal);
  control->setTitleTextAttributes({Color::white(), std::nullopt}, ControlState::Selected);
  control->setIndicatorColor(Color::white());
  control->setIndicatorHeight(3);
  control->setIndicatorEdgeInsets(platform::ui::EdgeInsets{0, 0, -6, 0});
  control->addAction(platform::ui::ControlEvent::ValueChanged, [changed](platform::ui::Control& sender) {
    // The action is added to this segmented control alone, which is what the downcast relies on.
    changed(static_cast<platform::ui::SegmentedControl&>(sender));
  });
  return control;
}

// Queues the load on the main queue and drops it if the page or its web view is gone by then.
// Unlike reloadWithSpinner it shows no spinner.
void QVWebViewController::loadLater(const std::string& url) {
  std::weak_ptr<QVWebViewController> weak = sharedAs<QVWebViewController>();
  platform::DispatchQueue::main().async([weak, url] {
    auto self = weak.lock();
    if (self && self->webView_) self->webView_->loadRequest(platform::web::requestWithURL(url));
  });
}

void QVWebViewController::reloadWithSpinner(const std::string& url) {
  // Comes before the spinner: without a web view no progress would arrive to hide it.
  if (!webView_) return;
  QVExtension::qv_showProgressHUDAddedToView(view());
  webView_->loadRequest(platform::web::requestWithURL(url));
}

void QVWebViewController::didReceiveScriptMessage(platform::web::UserContentController&,
                                                  const platform::web::ScriptMessage& message) {
  std::weak_ptr<QVWebViewController> weak = sharedAs<QVWebViewController>();
  if (message.name == kShareAction) {
    if (!platform::ui::Application::shared().canOpenURL("weixin://")) {
      QVExtension::qv_showTips("请先安装微信~");
      return;
    }
    QVUMShareHelper::shareWithParameters(message.body, [weak](long platform) {
      auto self = weak.lock();
      if (!self || !self->webView_) return;
      const std::string script = "shareSuccess('" + QVUMShareHelper::platformWord(platform) + "')";
      // The success tip waits for the page's own shareSuccess to run; when that call fails, the
      // error is shown and the page is not reloaded.
      self->webView_->evaluateJavaScript(script, [weak](platform::Result<nlohmann::json> result) {
        auto self = weak.lock();
        if (!result.ok()) {
          QVExtension::qv_showTips("分享有误," + result.error().description);
          return;
        }
        QVExtension::qv_showTips("分享成功!");
        // The tips need no page, but the reload does, and the page may have gone while the share
        // was open.
        if (self && self->webView_) self->webView_->reload();
      });
    });
  } else if (message.name == kLoginAction) {
    // Showing the login screen replaces the window's root, which may release this page, so it
    // waits until the message call has returned.
    platform::DispatchQueue::main().async([weak] {
      if (auto self = weak.lock()) QVLoginScreenFactory::showLoginScreen(self->currentURL_);
    });
  }
  // The back message means nothing on a portal page.
}

// Tries the text rules, then the payment service, then the home hook, and otherwise allows the
// load. Each path must answer decisionHandler exactly once, or pass it on to qv_webView, which
// then owes the answer.
void QVWebViewController::decidePolicyForNavigationAction(
    WebView& webView, const platform::web::NavigationAction& navigationAction,
    DecisionHandler decisionHandler) {
  using QVNavigationRules::PageRule;
  // Whatever a rule does to the window, this page stays until its decision is given.
  auto self = sharedAs<QVWebViewController>();
  const std::string raw = navigationAction.request.url;
  // Recorded ahead of the rules, because the login screen and the retry read it later.
  currentURL_ = raw;
  const auto decoded = QVNavigationRules::decodedText(raw);
  // A frame of another host inside the page decides nothing outside the client.
  const bool mayLeave = QVNavigationRules::mayLeaveForOtherApp(navigationAction.targetFrame);
  // This only logs; the later tests of mayLeave are what keep the address inside.
  if (!mayLeave && QVNavigationRules::isOpenAppSpecialURLValue(raw))
    platform::debugLog("not handed to another application: a frame of another host asked");

  switch (QVNavigationRules::matchPageRule(decoded)) {
    case PageRule::kUserCentreReturn: {
      // The return address is no web page, so the user centre is loaded in its place.
      URLRequest request = platform::web::requestWithURL(userURL());
      request.timeoutInterval = kPolicyLoadTimeout;
      // Needs the new address in place already, since that decides whether a cookie may be kept.
      QVPortalCookies::replaceHeaders(request, navigationAction.request);
      webView.loadRequest(request);
      decisionHandler(NavigationActionPolicy::Cancel);
      return;
    }
    case PageRule::kLogin: {
      // Answered before the login screen is queued, as that screen may replace this page.
      decisionHandler(NavigationActionPolicy::Cancel);
      std::weak_ptr<QVWebViewController> weak = self;
      platform::DispatchQueue::main().async([weak] {
        if (auto page = weak.lock()) QVLoginScreenFactory::showLoginScreen(page->currentURL_);
      });
      return;
    }
    case PageRule::kPlay:
      // The game gets the raw address; decoded text serves only for matching. Decoding would turn
      // an escaped "%26" inside a value into "&" and split the parameter.
      openGameView(raw);
      decisionHandler(NavigationActionPolicy::Cancel);
      return;
    case PageRule::kLogout:
      // Only asks the user; the navigation is cancelled whatever the answer.
      qv_userLogout();
      decisionHandler(NavigationActionPolicy::Cancel);
      return;
    case PageRule::kEnterpriseInstall:
      // A sub-frame of another host has its install address cancelled without being handed on.
      if (mayLeave) QVAppOpener::openURL(raw, {});
      decisionHandler(NavigationActionPolicy::Cancel);
      return;
    case PageRule::kWechatCashier: {
      decisionHandler(NavigationActionPolicy::Cancel);
      // `decoded` holds a value here, because matchPageRule answers kNone for a missing text.
      const std::string rewritten = QVNavigationRules::rewriteCashierAddress(*decoded);
      // The decoded text may hold what no address can (a space, a raw non-ASCII character): load nothing.
      if (!platform::web::URL::fromString(rewritten)) {
        platform::debugLog("the rewritten cashier address is not an address; nothing is loaded");
        return;
      }
      URLRequest request = platform::web::requestWithURL(rewritten);
      request.timeoutInterval = kPolicyLoadTimeout;
      // Carries the page's header fields over to the new request; a cookie survives only if the
      // address is on the portal's host.
      QVPortalCookies::replaceHeaders(request, navigationAction.request);
      webView.loadRequest(request);
      return;
    }
    case PageRule::kWeixin:
      decisionHandler(NavigationActionPolicy::Allow);
      if (!mayLeave) return;
      // Captures just the address, so the check still runs if the page has gone during the half
      // second; the message needs no view either.
      platform::DispatchQueue::main().after(kWeixinDelay, [raw] {
        if (platform::ui::Application::shared().canOpenURL(raw)) {
          QVAppOpener::openURL(raw, {});
        } else {
          QVProgressHUD::showMsgWithoutView("未安装微信");
        }
      });
      return;
    case PageRule::kNone:
      break;
  }

  // True means the service has taken the address as an order, so the page must not load it as
  // well. The callback just logs the outcome.
  if (platform::sdk::PaymentService::defaultService().interceptOrderAddress(
          raw, kVNKScheme, [](const nlohmann::json& result) { platform::debugLog(result.dump()); })) {
    platform::debugLog("-------进来了");
    decisionHandler(NavigationActionPolicy::Cancel);
    return;
  }
  // The hook takes over the decision, so a home page does not reach the opener step below.
  if (isHome_) {
    qv_webView(webView, navigationAction, std::move(decisionHandler));
    return;
  }
  decisionHandler(NavigationActionPolicy::Allow);
  if (mayLeave) vrem_vnkIapBMaiBeginBMaiWihtURL(raw);
}

// An override must answer the handler, because this version leaves it unanswered; a page that sets
// isHome_ therefore needs its own.
void QVWebViewController::qv_webView(WebView&, const platform::web::NavigationAction&, DecisionHandler) {}

void QVWebViewController::vrem_vnkIapBMaiBeginBMaiWihtURL(const std::string& url) {
  // Whether an application took the address is ignored; the navigation has already been allowed.
  if (QVNavigationRules::mayOfferToOtherApp(url)) vrem_openURL(url, [](bool) {});
}

bool QVWebViewController::vrem_isOpenAppSpecialURLValue(std::string_view text) {
  return QVNavigationRules::isOpenAppSpecialURLValue(text);
}

void QVWebViewController::vrem_openURL(const std::string& url, std::function<void(bool)> complete) {
  // QVAppOpener tests the address itself, so a direct call that skips mayOfferToOtherApp is still
  // screened.
  QVAppOpener::openURL(url, std::move(complete));
}

void QVWebViewController::vnkPayBeginPayWihtURL(const std::string& url) {
  if (QVNavigationRules::mayOfferToOtherApp(url)) openURL(url, [](bool) {});
}

bool QVWebViewController::isOpenAppSpecialURLValue(std::string_view text) {
  return QVNavigationRules::isOpenAppSpecialURLValue(text);
}

void QVWebViewController::openURL(const std::string& url, std::function<void(bool)> complete) {
  QVAppOpener::openURL(url, std::move(complete));
}

// Lays the game over the whole key window instead of inside this page, with the status bar hidden
// until gameViewLogout shows it again. On a notched screen 812 high the view is 812 + 34 = 846
// high.
void QVWebViewController::openGameView(const std::string& address) {
  auto& app = platform::ui::Application::shared();
  app.setStatusBarHidden(true);
  const auto screen = platform::ui::Screen::mainBounds();
  const double extra = isIPhoneXSeries() ? 34 : 0;
  auto game = QVGameView::make(platform::ui::Rect(0, 0, screen.width(), screen.height() + extra), address);
  // Handed over weakly, so a running game does not keep the page alive.
  game->setDelegate(std::weak_ptr<QVGameViewDelegate>(sharedAs<QVWebViewController>()));
  if (auto window = app.keyWindow()) window->addSubview(game);
}

void QVWebViewController::didFailProvisionalNavigation(WebView& webView, const platform::Error& error) {
  // Only a missing connection offers a retry; other failures end here without a message.
  if (error.code != platform::url_error::kNotConnectedToInternet) return;
  std::weak_ptr<QVWebViewController> weak = sharedAs<QVWebViewController>();
  // The alert may stay up for long, so it holds neither the page nor the web view.
  std::weak_ptr<WebView> failed = std::static_pointer_cast<WebView>(webView.shared_from_this());
  QVAlertView::qv_showAlertViewWithTitle("温馨提示", "加载失败,请检查网络后刷新!", "刷新", [weak, failed] {
    auto self = weak.lock();
    auto web = failed.lock();
    if (!self || !web) return;
    QVExtension::qv_showProgressHUDAddedToView(self->view());
    // Reads the address when the button is pressed, so it is the latest one recorded, not
    // necessarily the one that failed.
    web->loadRequest(platform::web::requestWithURL(self->currentURL_));
  });
}

// Undoes openGameView: handlers and delegates are detached before the view leaves the window, so
// that the closing game no longer reports to this page.
void QVWebViewController::gameViewLogout(QVGameView& gameView, bool isLogout) {
  platform::ui::Application::shared().setStatusBarHidden(false);
  if (auto web = gameView.webView()) {
    auto& content = *web->configuration().userContentController;
    content.removeScriptMessageHandlerForName(kShareAction);
    content.removeScriptMessageHandlerForName(kBackAction);
  }
  // Cookies are spared, since leaving a game is not a logout.
  QVCacheManager::deleteWebCacheIncludeCookie(false);
  if (auto web = gameView.webView()) web->setNavigationDelegate(nullptr);
  gameView.setDelegate({});
  gameView.removeFromSuperview();
  // Comes last because it starts replacing the tab bar this page belongs to.
  if (isLogout) qv_logout();
}

void QVWebViewController::backClick() {
  // On the first page of the history the button does nothing.
  if (webView_ && webView_->canGoBack()) webView_->goBack();
}

void QVWebViewController::delegateCache() {
  // Leaves the cookies in place, so clearing the cache does not drop the session they carry.
  QVCacheManager::deleteWebCacheIncludeCookie(false);
  QVExtension::qv_showTips("缓存已清理~");
}

void QVWebViewController::didReceiveMemoryWarning() {
  ViewController::didReceiveMemoryWarning();
  // Frees cached web data but not cookies, as a memory warning must not log the user out.
  QVCacheManager::deleteWebCacheIncludeCookie(false);
}

void QVWebViewController::qv_userLogout() {
  std::weak_ptr<QVWebViewController> weak = sharedAs<QVWebViewController>();
  QVAlertView::qv_showAlertViewWithTitle(
      "退出", "是否退出当前账号?", "退出", "取消",
      [weak] {
        // The page may be gone before the user answers; then nothing is logged out.
        if (auto self = weak.lock()) self->qv_logout();
      },
      [] {});
}

// Ends the session, either after the user confirms in qv_userLogout or when a game closes with a
// logout. The cookies go too, unlike in the other clearings here.
void QVWebViewController::qv_logout() {
  // The new tab bar's pages must not load while the old session's cookies are still in the store.
  QVCacheManager::deleteWebCacheIncludeCookie(true, [] { QVRootTabBarController::resetRootTabBar(); });
  VNKUserManager::userLogout();
}
