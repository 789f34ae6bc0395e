/*
 * Hands navigation actions straight to a page's policy method and checks both the decision and
 * what the rule then did. The probe has the decision when the call returns, while many effects are
 * queued or delayed, so tests drain the loop or advance its time before they look. A table runs
 * one rule per test. Separate tests cover frames, timing, a missing app or login screen, the
 * payment SDK, the home page's own hook and the headers of rewritten requests. requestsBefore
 * keeps the page's first load apart from what a rule loads.
 */
#include <chrono>

#include "client/Class/My/C/QVGiftViewController.h"
#include "client/Class/My/C/QVHomeViewController.h"
#include "client/Class/My/V/QVGameView.h"
#include "client/Config/FoundationClass/QVRootNavigationController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/TabBarController.h"
#include "platform/web/DecisionProbe.h"
#include "tests/unit/portal/PortalTestSupport.h"

namespace {

using platform::web::NavigationActionPolicy;
using namespace std::chrono_literals;

// What a rule does besides deciding. A case names one effect, and the table's test also checks
// that the other kinds did not happen.
enum class Effect {
  kNothing,
  kUserCentre,
  kLoginScreen,
  kGame,
  kLogoutQuestion,
  kOpenedNow,
  // The page's own web view loads the address in detail in place of the cancelled one.
  kLoaded,
  // The table checks this like kOpenedNow, only that the address was opened in the end; the delay
  // has a test of its own.
  kWeixinLater
};

struct PolicyCase {
  const char* address;
  NavigationActionPolicy policy;
  Effect effect;
  const char* detail = "";  // the address opened or loaded
};

// GoogleTest finds this by its name and uses it to show the parameter; otherwise a failing case
// would be printed as raw bytes.
void PrintTo(const PolicyCase& c, std::ostream* os) {
  *os << c.address;
}

class WebViewControllerPolicyTest : public PortalTest {
 protected:
  // The page becomes the window's root because rules act on the window: they present an alert
  // there, lay a game over it or replace its root. Requests are counted once the first load has
  // ended, so newRequests() leaves that load out.
  template <typename Page>
  std::shared_ptr<Page> makePage() {
    auto page = std::make_shared<Page>();
    window()->setRootViewController(page);
    page->loadViewIfNeeded();
    settle();
    requestsBefore = transport->requests().size();
    return page;
  }

  // Calls the page without going through the web engine, so Allow starts no load by itself and any
  // request seen later was made by a rule. The result is empty if the page has not decided by the
  // time the call returns.
  std::optional<NavigationActionPolicy> decide(QVWebViewController& page, const std::string& address,
                                               platform::web::DecisionProbe& probe,
                                               std::vector<std::pair<std::string, std::string>> headers = {},
                                               platform::web::FrameInfo frame = {}) {
    platform::web::NavigationAction action;
    action.request.url = address;
    action.request.headers = std::move(headers);
    action.targetFrame = std::move(frame);
    page.decidePolicyForNavigationAction(*page.webView(), action, probe.handler());
    return probe.policy();
  }

  std::vector<platform::URLRequest> newRequests() {
    // Both iterators must come from this one copy of the list.
    auto all = transport->requests();
    return {all.begin() + static_cast<long>(requestsBefore), all.end()};
  }

  std::shared_ptr<QVGameView> openGame() {
    // A game is looked for among the window's direct subviews, since it is laid over the root page
    // and not pushed onto it.
    for (auto& v : window()->subviews()) {
      if (auto game = std::dynamic_pointer_cast<QVGameView>(v)) return game;
    }
    return nullptr;
  }

  size_t requestsBefore = 0;
};

// The table keeps pointers from c_str() into kCashierOut, so both strings must stay above it in
// this file and must not change.
const std::string kCashier = "https://cashier.example.test/cgi-bin/mmpayweb-bin/checkmweb";
// Both cashier cases end in this address. One without redirect_url gets it added; in the other,
// "redirect_url=https%3A%2F%2Fm.test" is cut off and replaced by the client's own.
const std::string kCashierOut = kCashier + "?prepay_id=7&redirect_url=vnk.pay.example.test://";

const PolicyCase kPolicyCases[] = {
    {"vnk.pay.example.test://", NavigationActionPolicy::Cancel, Effect::kUserCentre},
    {"http://127.0.0.1:8780/?ac=login", NavigationActionPolicy::Cancel, Effect::kLoginScreen},
    {"http://127.0.0.1:8780/games/play/star/?ac=login", NavigationActionPolicy::Cancel, Effect::kLoginScreen},
    {"http://127.0.0.1:8780/games/play/star/", NavigationActionPolicy::Cancel, Effect::kGame},
    {"http://127.0.0.1:8780/display/", NavigationActionPolicy::Cancel, Effect::kGame},
    {"http://127.0.0.1:8780/my/logout/", NavigationActionPolicy::Cancel, Effect::kLogoutQuestion},
    {"itms-services://?action=download-manifest&url=https://x.test/m.plist", NavigationActionPolicy::Cancel,
     Effect::kOpenedNow, "itms-services://?action=download-manifest&url=https://x.test/m.plist"},
    {"javascript:go('itms-services://x')", NavigationActionPolicy::Cancel, Effect::kNothing},
    {"https://cashier.example.test/cgi-bin/mmpayweb-bin/checkmweb?prepay_id=7",
     NavigationActionPolicy::Cancel, Effect::kLoaded, kCashierOut.c_str()},
    {"https://cashier.example.test/cgi-bin/mmpayweb-bin/"
     "checkmweb?prepay_id=7&redirect_url=https%3A%2F%2Fm.test",
     NavigationActionPolicy::Cancel, Effect::kLoaded, kCashierOut.c_str()},
    // Decoded, the address holds a space: the rewrite is no address, so nothing is loaded.
    {"https://cashier.example.test/cgi-bin/mmpayweb-bin/checkmweb?n=a%20b", NavigationActionPolicy::Cancel,
     Effect::kNothing},
    {"weixin://wap/pay?prepayid=7", NavigationActionPolicy::Allow, Effect::kWeixinLater,
     "weixin://wap/pay?prepayid=7"},
    {"http://127.0.0.1:8780/news/", NavigationActionPolicy::Allow, Effect::kNothing},
    {"about:blank", NavigationActionPolicy::Allow, Effect::kNothing},
    {"tel:10086", NavigationActionPolicy::Allow, Effect::kOpenedNow, "tel:10086"},
    {"vnk.pay.example.test://more", NavigationActionPolicy::Allow, Effect::kOpenedNow,
     "vnk.pay.example.test://more"},
    {"file:///etc/passwd", NavigationActionPolicy::Allow, Effect::kNothing},
    {"data:text/html,<b>x</b>", NavigationActionPolicy::Allow, Effect::kNothing},
    {"blob:http://127.0.0.1:8780/1", NavigationActionPolicy::Allow, Effect::kNothing},
    // An undecodable escape matches no text rule and goes on like any web address.
    {"http://127.0.0.1:8780/?ac=login&x=%zz", NavigationActionPolicy::Allow, Effect::kNothing},
};

class PolicyRuleTest : public WebViewControllerPolicyTest,
                       public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(PolicyRuleTest, RuleActsAndDecidesOnce) {
  const auto& c = GetParam();
  // All the schemes that the table opens are installed, so a case that opens nothing does so
  // because of its rule.
  installWechat();
  opener->addInstalledScheme("tel");
  opener->addInstalledScheme("itms-services");
  auto page = makePage<QVGiftViewController>();
  platform::web::DecisionProbe probe;
  EXPECT_EQ(decide(*page, c.address, probe), c.policy);
  // A game is not counted here: its address is loaded by the game's web view, and the page's own
  // stays where it was.
  const bool loads = c.effect == Effect::kUserCentre || c.effect == Effect::kLoaded;
  // A rule that loads another address has that navigation decided in turn.
  if (!loads) {
    EXPECT_EQ(page->currentURL(), c.address);
  }
  settle();
  // Goes past the half second that weixin addresses wait, so a late opening shows up here, wanted
  // or not.
  loop.advance(600ms);
  settle();

  // The number of requests is asserted, not just expected, because the switch below reads
  // requests[0].
  const auto requests = newRequests();
  // The game's own web view loads the game.
  ASSERT_EQ(requests.size(), loads || c.effect == Effect::kGame ? 1u : 0u);
  const bool opens = c.effect == Effect::kOpenedNow || c.effect == Effect::kWeixinLater;
  EXPECT_EQ(opener->openedURLs(), opens ? std::vector<std::string>{c.detail} : std::vector<std::string>{});
  EXPECT_EQ(openGame() != nullptr, c.effect == Effect::kGame);
  EXPECT_EQ(loginScreens.size(), c.effect == Effect::kLoginScreen ? 1u : 0u);
  EXPECT_EQ(shownAlertTitle(),
            c.effect == Effect::kLogoutQuestion ? std::optional<std::string>("退出") : std::nullopt);
  switch (c.effect) {
    case Effect::kUserCentre:
      EXPECT_EQ(requests[0].url, "http://127.0.0.1:8780/my/");
      EXPECT_EQ(requests[0].timeoutInterval, 30s);
      break;
    case Effect::kLoaded:
      EXPECT_EQ(requests[0].url, c.detail);
      EXPECT_EQ(requests[0].timeoutInterval, 30s);
      break;
    case Effect::kLoginScreen: {
      // The login screen takes over the window: it is the first page of a new navigation
      // controller, and the page that asked for it is no longer the root.
      auto nav = std::dynamic_pointer_cast<QVRootNavigationController>(window()->rootViewController());
      ASSERT_TRUE(nav);
      EXPECT_EQ(nav->viewControllers().front(), loginScreens[0]);
      EXPECT_EQ(loginScreens[0]->url, c.address);
      EXPECT_TRUE(loginScreens[0]->fromWebView);
      break;
    }
    case Effect::kGame:
      EXPECT_EQ(openGame()->gameUrl(), c.address);
      EXPECT_EQ(requests[0].url, c.address);
      EXPECT_TRUE(platform::ui::Application::shared().isStatusBarHidden());
      break;
    default:
      break;
  }
}

// Each row becomes a test of its own with a fresh application, so no rule sees what another left
// behind.
INSTANTIATE_TEST_SUITE_P(Rules, PolicyRuleTest, ::testing::ValuesIn(kPolicyCases));

// The rules decide as ever, but only the main frame and the portal's own frames hand addresses over.
TEST_F(WebViewControllerPolicyTest, ASubFrameOfAnotherHostHandsNoAddressToAnotherApp) {
  using platform::web::FrameInfo;
  // A main frame may hand addresses over whatever its host. A sub-frame needs the portal's exact
  // host: "127.0.0.1.example" only begins with it, and about:blank has none.
  const struct {
    FrameInfo frame;
    bool handsOver;
  } frames[] = {
      {FrameInfo{true, "https://cashier.example.test/pay", "cashier.example.test"}, true},
      {FrameInfo{false, "http://127.0.0.1:8780/inner", "127.0.0.1"}, true},
      {FrameInfo{false, "http://127.0.0.2:8780/ad", "127.0.0.2"}, false},
      {FrameInfo{false, "http://127.0.0.1.example/ad", "127.0.0.1.example"}, false},
      {FrameInfo{false, "about:blank", ""}, false},
  };
  // The policy is the same in every frame. itms-services stays cancelled even where the address
  // goes nowhere, so a foreign frame can't load it either.
  const struct {
    const char* address;
    NavigationActionPolicy policy;
  } addresses[] = {{"itms-services://?action=download-manifest", NavigationActionPolicy::Cancel},
                   {"weixin://wap/pay?prepayid=7", NavigationActionPolicy::Allow},
                   {"tel:10086", NavigationActionPolicy::Allow}};
  installWechat();
  opener->addInstalledScheme("tel");
  opener->addInstalledScheme("itms-services");
  auto page = makePage<QVGiftViewController>();
  for (const auto& f : frames) {
    for (const auto& a : addresses) {
      SCOPED_TRACE(f.frame.url + " " + a.address);
      // One page serves all fifteen pairs of frame and address, so only the growth of the record
      // belongs to the current pair.
      const size_t opened = opener->openedURLs().size();
      platform::web::DecisionProbe probe;
      EXPECT_EQ(decide(*page, a.address, probe, {}, f.frame), a.policy);
      // Needed for weixin, which opens half a second after the decision; the other two don't wait.
      loop.advance(600ms);
      settle();
      EXPECT_EQ(opener->openedURLs().size() - opened, f.handsOver ? 1u : 0u);
    }
  }
}

TEST_F(WebViewControllerPolicyTest, LoginHandOverRunsAfterTheDecision) {
  auto page = makePage<QVGiftViewController>();
  platform::web::DecisionProbe probe;
  EXPECT_EQ(decide(*page, "http://127.0.0.1:8780/?ac=login", probe), NavigationActionPolicy::Cancel);
  // The hand-over replaces the window's root, which may be the page still busy deciding, so it has
  // to wait for the next turn of the queue.
  EXPECT_TRUE(loginScreens.empty());
  loop.drain();
  ASSERT_EQ(loginScreens.size(), 1u);
}

TEST_F(WebViewControllerPolicyTest, WithoutARegisteredLoginScreenTheWindowStays) {
  // Takes out the maker that SetUp registered.
  QVLoginScreenFactory::setMaker({});
  auto page = makePage<QVGiftViewController>();
  window()->setRootViewController(page);
  // Has to exist before the decision to catch the message logged after it.
  platform::LogCapture log;
  platform::web::DecisionProbe probe;
  decide(*page, "http://127.0.0.1:8780/?ac=login", probe);
  loop.drain();
  EXPECT_EQ(window()->rootViewController(), page);
  EXPECT_TRUE(log.contains("no login screen"));
}

TEST_F(WebViewControllerPolicyTest, WeixinOpensHalfASecondLater) {
  auto page = makePage<QVGiftViewController>();
  platform::web::DecisionProbe installed;
  installWechat();
  decide(*page, "weixin://wap/pay?prepayid=1", installed);
  // At 400 ms nothing may have opened yet; the next 100 ms bring the clock to exactly 500 and the
  // address goes out.
  loop.advance(400ms);
  EXPECT_TRUE(opener->openedURLs().empty());
  loop.advance(100ms);
  EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"weixin://wap/pay?prepayid=1"});
}

TEST_F(WebViewControllerPolicyTest, WeixinWithoutWechatShowsTheTip) {
  auto other = makePage<QVGiftViewController>();
  platform::web::DecisionProbe missing;
  // The decision is the same as with the app installed. Only what follows differs: a toast in
  // place of an opened address, and it too is looked for after the half second.
  EXPECT_EQ(decide(*other, "weixin://wap/pay?prepayid=2", missing), NavigationActionPolicy::Allow);
  loop.advance(500ms);
  loop.drain();
  EXPECT_TRUE(opener->openedURLs().empty());
  EXPECT_EQ(toasts(), std::vector<std::string>{"未安装微信"});
}

TEST_F(WebViewControllerPolicyTest, AlipayCashierGoesToThePaymentSdk) {
  auto page = makePage<QVGiftViewController>();
  platform::LogCapture log;
  platform::web::DecisionProbe probe;
  EXPECT_EQ(decide(*page, "https://mclient.alipay.com/cashier/mobilepay.htm?out_trade_no=42", probe),
            NavigationActionPolicy::Cancel);
  loop.drain();
  EXPECT_TRUE(log.contains("-------进来了"));
  // No scheme is installed in this test, but the opener records the attempt all the same. The page
  // itself requests nothing, as the cashier's address was cancelled and handed to the SDK.
  ASSERT_EQ(opener->openedURLs().size(), 1u);
  EXPECT_TRUE(opener->openedURLs()[0].starts_with("alipay://pay?"));
  EXPECT_TRUE(newRequests().empty());
}

TEST_F(WebViewControllerPolicyTest, HomeHookTakesGameListsAndKeepsOtherAddressesFromOtherApps) {
  // Installed so that an empty record at the end is the work of the home page's hook and not of a
  // missing app.
  opener->addInstalledScheme("tel");
  auto tabs = std::make_shared<platform::ui::TabBarController>();
  auto home = std::make_shared<QVHomeViewController>();
  auto gift = std::make_shared<QVGiftViewController>();
  // Home is tab 0 and the gift page tab 1, the place where the hook selects the games tab.
  tabs->setViewControllers({QVRootNavigationController::make(home), QVRootNavigationController::make(gift)});
  window()->setRootViewController(tabs);
  tabs->view();
  // Both views are loaded by hand, because decide() needs a web view on the gift page too and its
  // tab is never shown.
  home->loadViewIfNeeded();
  gift->loadViewIfNeeded();
  settle();
  requestsBefore = transport->requests().size();

  // The hook takes addresses where "?ac=list" follows the port directly. With a slash between
  // them, as in the third case, the address is an ordinary one and home stays selected.
  const struct {
    const char* address;
    NavigationActionPolicy policy;
    bool selectsGames;
  } cases[] = {
      {"http://127.0.0.1:8780?ac=list&cata=webgame", NavigationActionPolicy::Cancel, true},
      {"http://127.0.0.1:8780?ac=list&type=new&page=2", NavigationActionPolicy::Cancel, true},
      {"http://127.0.0.1:8780/?ac=list&cata=webgame", NavigationActionPolicy::Allow, false},
      {"tel:10086", NavigationActionPolicy::Allow, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // Goes back to home before each case; otherwise a tab selected by an earlier case would pass
    // for this one's result.
    tabs->setSelectedIndex(0);
    platform::web::DecisionProbe probe;
    EXPECT_EQ(decide(*home, c.address, probe), c.policy);
    EXPECT_EQ(tabs->selectedIndex(), c.selectsGames ? 1 : 0);
  }
  EXPECT_TRUE(opener->openedURLs().empty());

  // The same address from the gift page does reach the opener, so holding it back is particular to
  // home.
  platform::web::DecisionProbe onGift;
  EXPECT_EQ(decide(*gift, "tel:10086", onGift), NavigationActionPolicy::Allow);
  EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"tel:10086"});
}

TEST_F(WebViewControllerPolicyTest, RewrittenRequestsCarryTheCookieHeaderOnlyToThePortal) {
  auto page = makePage<QVGiftViewController>();
  // Both decisions get the same headers. The rewritten cashier request loses the cookie and keeps
  // Referer, while the one to the user centre carries both, which shows that the target's host
  // decides and not the page it came from.
  const std::vector<std::pair<std::string, std::string>> headers = {{"Cookie", "qv_auth=login-1;"},
                                                                    {"Referer", "http://127.0.0.1:8780/"}};
  platform::web::DecisionProbe toCashier;
  decide(*page, "https://cashier.example.test/cgi-bin/mmpayweb-bin/checkmweb?p=1", toCashier, headers);
  platform::web::DecisionProbe toPortal;
  decide(*page, "vnk.pay.example.test://", toPortal, headers);
  // One settle() serves both decisions; requests[0] is the cashier's and requests[1] the portal's,
  // in the order they were decided.
  settle();
  const auto requests = newRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].headers,
            (std::vector<std::pair<std::string, std::string>>{{"Referer", "http://127.0.0.1:8780/"}}));
  EXPECT_EQ(requests[1].headers, headers);
}

}  // namespace
