/*
 * Runs one game in a web view that is built once and then steered from two entry points: the
 * page's script messages and the decision on each navigation. Navigation rules run in a fixed
 * order: portal address, login, WeChat, logout, payment; whatever none of them claims is loaded.
 * Closing is a request to the weakly held delegate, which may drop this view during the call, so
 * both entry points keep a strong reference until they return. Callbacks that can outlive them
 * hold weak references and do nothing to a game that is gone.
 */
#include "client/Class/My/V/QVGameView.h"

#include "client/Class/My/C/QVAppOpener.h"
#include "client/Class/My/C/QVLoginScreenFactory.h"
#include "client/Class/My/C/QVNavigationRules.h"
#include "client/Class/My/C/QVPortalCookies.h"
#include "client/Class/My/C/QVPortalWebConfiguration.h"
#include "client/Class/Share/QVUMShareHelper.h"
#include "client/Config/FoundationClass/ProgressHUD/ProgressOverlay+QVExtension.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/sdk/PaymentService.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/web/RequestHelpers.h"
#include "platform/web/SystemOpenerPolicy.h"

using platform::URLRequest;
using platform::web::NavigationActionPolicy;

namespace {

constexpr const char* kShareAction = "iosGameShareAction";
constexpr const char* kBackAction = "iosGameBackAction";

bool contains(const std::string& text, const char* piece) {
  return text.find(piece) != std::string::npos;
}

// A text's Boolean reading: true when it starts with "Y", "y", "T", "t" or a digit 1 to 9, after an
// optional sign and zeros.
bool boolReading(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  // From here only text is left to read; null, arrays and objects are false. "007" skips its zeros
  // and stops at 7, so it is true; "-0" runs out of characters and is false; "no" stops at "n" and
  // is false.
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i == text.size()) return false;
  const char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}  // namespace

QVGameView::QVGameView(platform::ui::Rect frame) : View(frame) {
  setBackgroundColor(platform::ui::Color::black());
}

// Construction and configuration are separate steps because configuring hands out shared and weak
// references to the view, which is possible only once a shared_ptr owns it.
std::shared_ptr<QVGameView> QVGameView::make(platform::ui::Rect frame, const std::string& url) {
  auto view = std::make_shared<QVGameView>(frame);
  view->configGameViewWithURL(url);
  return view;
}

void QVGameView::configGameViewWithURL(const std::string& url) {
  gameUrl_ = url;
  // A later call keeps the web view and the page in it. The new address is then only stored, and
  // is loaded when a payment result names no return address.
  if (!webView_) {
    // The handler is passed weakly: this view owns the web view, and a strong reference back from
    // the web view's configuration would keep both alive for good.
    auto configuration = QVPortalWebConfiguration::make(
        std::weak_ptr<platform::web::ScriptMessageHandler>(sharedAs<QVGameView>()),
        {kShareAction, kBackAction});
    configuration.preferences.minimumFontSize = 10;

    // The web view takes the size of the main screen, not the frame given to this view.
    const auto screen = platform::ui::Screen::mainBounds();
    auto webView = platform::web::WebView::make(platform::ui::Rect(0, 0, screen.width(), screen.height()),
                                                std::move(configuration));
    webView->setOpaque(false);
    // Set before loadRequest, so that the first load also goes through
    // decidePolicyForNavigationAction.
    webView->setNavigationDelegate(sharedAs<QVGameView>());
    webView->setScrollEnabled(false);

    URLRequest request = platform::web::requestWithURL(url);
    QVPortalCookies::addCookieHeader(request);
    webView->loadRequest(request);
    webView_ = webView;
    addSubview(webView);
  }
  // Refreshed on each call, also when the web view is kept; the navigation rules compare addresses
  // with this copy.
  webHostUrl_ = QVNavigationRules::webHostUrl();
}

// Locking keeps the delegate alive for the length of the call. When the opening page is already
// gone, nothing happens.
void QVGameView::closeGame(bool isLogout) {
  if (auto delegate = delegate_.lock()) delegate->gameViewLogout(*this, isLogout);
}

void QVGameView::didReceiveScriptMessage(platform::web::UserContentController&,
                                         const platform::web::ScriptMessage& message) {
  // The delegate may take this view off the window from here; it stays until the message is handled.
  auto self = sharedAs<QVGameView>();
  if (message.name == kShareAction) {
    // Checked before the panel opens, so without WeChat the QQ choice is not offered either.
    if (!platform::ui::Application::shared().canOpenURL("weixin://")) {
      QVExtension::qv_showTips("请先安装微信~");
      return;
    }
    std::weak_ptr<QVGameView> weak = self;
    // The share may finish after the game was closed; the weak reference then fails to lock and
    // the page's callback is dropped.
    QVUMShareHelper::shareWithParameters(message.body, [weak](long platform) {
      auto game = weak.lock();
      if (!game || !game->webView_) return;
      // Code 2 gives share.success('timeLine'). The word comes from platformWord's fixed list, so
      // it never holds a quote that would need escaping.
      const std::string script = "share.success('" + QVUMShareHelper::platformWord(platform) + "')";
      game->webView_->evaluateJavaScript(script, [](platform::Result<nlohmann::json> result) {
        // The share itself has succeeded by now; this result tells only whether the page's own
        // callback ran without an error.
        QVExtension::qv_showTips(result.ok() ? std::string("分享成功!")
                                             : "分享有误," + result.error().description);
      });
    });
  } else if (message.name == kBackAction) {
    closeGame(false);
  }
}

// Each path through the rules calls decisionHandler exactly once; a new rule that returns early
// must call it before returning. The rules match by substring, so their order matters: an address
// with both "ac=login" and "logout" is treated as a login.
void QVGameView::decidePolicyForNavigationAction(platform::web::WebView&,
                                                 const platform::web::NavigationAction& navigationAction,
                                                 platform::web::DecisionHandler decisionHandler) {
  // Closing the game from here takes it off the window; it stays until the decision is given.
  auto self = sharedAs<QVGameView>();
  const std::string raw = navigationAction.request.url;
  const auto decodedText = QVNavigationRules::decodedText(raw);
  const bool decoded = decodedText.has_value();
  // An address that can't be decoded gives empty text here, and the `decoded` checks keep that
  // text from matching a rule. Such an address goes straight to the payment service.
  const std::string s = decodedText.value_or(std::string());

  // There is no return here: the decision is still owed, so the address goes on through the rules
  // below.
  if (decoded && (s == webHostUrl_ || s == KWebHostQV())) closeGame(false);

  if (decoded && contains(s, "ac=login")) {
    // The navigation is refused at once, while the closing and the login screen wait for the main
    // queue. The game is closed before the login screen appears, and the screen is shown even if
    // the game is gone by then.
    decisionHandler(NavigationActionPolicy::Cancel);
    std::weak_ptr<QVGameView> weak = self;
    platform::DispatchQueue::main().async([weak, s] {
      if (auto game = weak.lock()) game->closeGame(false);
      QVLoginScreenFactory::showLoginScreen(s);
    });
    return;
  }
  // The WeChat test reads the address decoded a second time, whereas the login and logout tests
  // read it decoded once.
  const auto d = decoded ? QVNavigationRules::decodedText(s) : std::nullopt;
  if (d && QVNavigationRules::isWeixinAddress(*d)) {
    // Cancelled before the checks, so a WeChat address is not loaded in the web view even when it
    // isn't handed over.
    decisionHandler(NavigationActionPolicy::Cancel);
    if (!QVNavigationRules::mayLeaveForOtherApp(navigationAction.targetFrame)) {
      platform::debugLog("not handed to WeChat: a frame of another host asked");
    } else if (platform::web::mayHandToSystemOpener(*d)) {
      platform::ui::Application::shared().openURL(*d);
    } else {
      platform::debugLog("not handed to WeChat: the game's address does not form an address");
    }
    return;
  }
  if (decoded && contains(s, "logout")) {
    closeGame(true);
    decisionHandler(NavigationActionPolicy::Cancel);
    return;
  }

  std::weak_ptr<QVGameView> weak = self;
  // The service gets the address as it arrived, not the decoded text. Its return value settles
  // this navigation now; the block reports the payment's outcome separately.
  const bool taken = platform::sdk::PaymentService::defaultService().interceptOrderAddress(
      raw, kVNKScheme, [weak](const nlohmann::json& result) {
        platform::debugLog(result.dump());
        const auto flag = result.find("isProcessUrlPay");
        // Without a true flag the web view stays on its current page.
        if (flag == result.end() || !boolReading(*flag)) return;
        const auto url = result.find("returnUrl");
        const std::string returnUrl = url != result.end() && url->is_string() ? url->get<std::string>() : "";
        // The web view is touched on the main queue whatever thread the result arrives on. With
        // {"isProcessUrlPay": "1"} and no "returnUrl", the game's own address is loaded again,
        // read from gameUrl_ at that moment.
        platform::DispatchQueue::main().async([weak, returnUrl] {
          auto game = weak.lock();
          if (!game || !game->webView_) return;
          game->webView_->loadRequest(
              platform::web::requestWithURL(returnUrl.empty() ? game->gameUrl_ : returnUrl));
        });
      });
  decisionHandler(taken ? NavigationActionPolicy::Cancel : NavigationActionPolicy::Allow);
}

void QVGameView::vnkPayBeginPayWihtURL(const std::string& url) {
  // An address the rule turns down is dropped silently, and the outcome of an opening is ignored.
  if (QVNavigationRules::mayOfferToOtherApp(url)) openURL(url, [](bool) {});
}

bool QVGameView::isOpenAppSpecialURLValue(std::string_view text) {
  return QVNavigationRules::isOpenAppSpecialURLValue(text);
}

void QVGameView::openURL(const std::string& url, std::function<void(bool)> complete) {
  QVAppOpener::openURL(url, std::move(complete));
}
