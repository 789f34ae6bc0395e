/*
 * Opens a game view over the window by way of a portal page, then drives it with navigations,
 * script messages, payment results and sharing. followFromPage gives the page a play address,
 * openGame picks the resulting view out of the window, and decideInGame or engine() acts on it.
 * Much of the work is finished by the event loop, so checks placed before drain() or settle()
 * state what must happen at once, and those after it what may come later. The game member is a
 * strong reference, which tests release before checking that a closed game is destroyed.
 */
#include <thread>

#include "client/Class/My/C/QVGiftViewController.h"
#include "client/Class/My/V/QVGameView.h"
#include "client/Config/FoundationClass/QVRootNavigationController.h"
#include "client/Config/FoundationClass/QVRootTabBarController.h"
#include "platform/sdk/PaymentOrder.h"
#include "platform/web/DecisionProbe.h"
#include "tests/unit/portal/PortalTestSupport.h"

namespace {

using platform::web::HeadlessWebEngine;
using platform::web::NavigationActionPolicy;

constexpr const char* kGame = "http://127.0.0.1:8780/games/play/star/";

class GameViewTest : public PortalTest {
 protected:
  // A portal page that follows a play address, which opens the game over the window.
  void followFromPage(const std::string& address) {
    page = std::make_shared<QVGiftViewController>();
    window()->setRootViewController(page);
    page->loadViewIfNeeded();
    settle();
    platform::web::NavigationAction action;
    action.request.url = address;
    platform::web::DecisionProbe probe;
    page->decidePolicyForNavigationAction(*page->webView(), action, probe.handler());
    // The page must refuse the play address for its own web view, because the game loads it
    // instead.
    ASSERT_EQ(probe.policy(), NavigationActionPolicy::Cancel);
    settle();
  }
  void openGame() {
    followFromPage(kGame);
    game = findGame();
    ASSERT_TRUE(game);
    // Counted once the game's own first load is done, so that later comparisons see only what was
    // requested afterwards.
    requestsBefore = transport->requests().size();
  }
  // Looks at the window's direct subviews only and gives null when none is a game, which is how
  // the tests recognise a closed game.
  std::shared_ptr<QVGameView> findGame() {
    for (auto& v : window()->subviews()) {
      if (auto g = std::dynamic_pointer_cast<QVGameView>(v)) return g;
    }
    return nullptr;
  }
  // Needs an open game: it goes through the game member, which is null after a navigation that
  // closed the view.
  HeadlessWebEngine& engine() { return dynamic_cast<HeadlessWebEngine&>(game->webView()->engine()); }

  // Decides a navigation of the game while nothing but the window holds the game view.
  std::optional<NavigationActionPolicy> decideInGame(const std::string& address,
                                                     platform::web::FrameInfo frame = {}) {
    // The raw pointer allows the call after the test's own reference is dropped, so a game that
    // closes during the decision has to survive until it has answered. The web view is held
    // separately because it is passed by reference. Afterwards the member is looked up anew and is
    // null if the game closed.
    QVGameView* raw = game.get();
    auto web = game->webView();
    game.reset();
    platform::web::NavigationAction action;
    action.request.url = address;
    action.targetFrame = std::move(frame);
    platform::web::DecisionProbe probe;
    raw->decidePolicyForNavigationAction(*web, action, probe.handler());
    game = findGame();
    return probe.policy();
  }
  void expectClosed() {
    EXPECT_FALSE(findGame());
    EXPECT_FALSE(platform::ui::Application::shared().isStatusBarHidden());
  }

  std::shared_ptr<QVGiftViewController> page;
  std::shared_ptr<QVGameView> game;
  size_t requestsBefore = 0;
};

TEST_F(GameViewTest, OpensOverTheWindowWithTheCookiesOfTheMoment) {
  openGame();
  EXPECT_TRUE(platform::ui::Application::shared().isStatusBarHidden());
  EXPECT_EQ(game->frame(), platform::ui::Rect(0, 0, 375, 667));
  EXPECT_EQ(game->webView()->frame(), platform::ui::Rect(0, 0, 375, 667));
  // The cast converts the page pointer to its delegate base, whose address may differ from that of
  // the whole object, so that like is compared with like.
  EXPECT_EQ(game->delegate().get(), static_cast<QVGameViewDelegate*>(page.get()));
  EXPECT_EQ(game->gameUrl(), kGame);
  EXPECT_EQ(game->webHostUrl(), "http://127.0.0.1:8780");
  EXPECT_FALSE(game->webView()->isScrollEnabled());
  EXPECT_EQ(game->webView()->configuration().preferences.minimumFontSize, 10);
  EXPECT_EQ(game->webView()->configuration().userContentController->scriptMessageHandlerNames(),
            (std::vector<std::string>{"iosGameBackAction", "iosGameShareAction"}));
  const auto requests = transport->requests();
  ASSERT_EQ(requests.back().url, kGame);
  // The cookie travels two ways: as a header on the first request, and through a script that runs
  // at document start for the game's host.
  EXPECT_EQ(requests.back().headers,
            (std::vector<std::pair<std::string, std::string>>{{"Cookie", "qv_apiType=app;"}}));
  EXPECT_EQ(engine().documentStartScriptsForHost("127.0.0.1"),
            std::vector<std::string>{"document.cookie='qv_apiType=app';"});
  // A message name for which no handler is registered is refused.
  EXPECT_FALSE(engine().postScriptMessage("iosGameLoginAction", {}));
}

TEST_F(GameViewTest, OnANotchedPhoneTheGameIsTallerThanItsWebView) {
  // Set before the game opens, so that it is laid out for this phone.
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::notchedPhone());
  openGame();
  const auto screen = platform::DeviceProfile::current();
  EXPECT_EQ(game->frame().height(), screen.screenHeight + 34);
  EXPECT_EQ(game->webView()->frame(), platform::ui::Rect(0, 0, screen.screenWidth, screen.screenHeight));
}

TEST_F(GameViewTest, BackMessageClosesTheGameAndKeepsTheLogin) {
  logIn();
  openGame();
  // Held on purpose, so that the handlers and the navigation delegate can still be inspected after
  // the game view is gone.
  auto web = game->webView();
  std::weak_ptr<QVGameView> weak = game;
  EXPECT_TRUE(engine().postScriptMessage("iosGameBackAction", {}));
  game.reset();
  loop.drain();
  expectClosed();
  EXPECT_TRUE(weak.expired());
  // Closing has to unregister the message handlers and clear the delegate, since the web view can
  // outlive the game, as it does here.
  EXPECT_TRUE(web->configuration().userContentController->scriptMessageHandlerNames().empty());
  EXPECT_FALSE(web->navigationDelegate());
  ASSERT_EQ(dataStore->removals().size(), 1u);
  EXPECT_EQ(dataStore->removals()[0].types.count(platform::web::WKWebsiteDataTypeCookies), 0u);
  EXPECT_TRUE(settings->hasValue(kUserLoginCookie));
  EXPECT_EQ(window()->rootViewController(), page);
}

TEST_F(GameViewTest, HomeAddressClosesFromInsideThePolicyAndIsStillDecidedOnce) {
  openGame();
  std::weak_ptr<QVGameView> weak = game;
  // The home address closes the game although the navigation itself is allowed. No drain()
  // follows, so the view must be gone by the time the decision returns.
  EXPECT_EQ(decideInGame("http://127.0.0.1:8780"), NavigationActionPolicy::Allow);
  expectClosed();
  EXPECT_TRUE(weak.expired());
}

TEST_F(GameViewTest, ClosingFromTheEnginesOwnCallbacksLeavesNothingDangling) {
  openGame();
  std::weak_ptr<QVGameView> weak = game;
  std::weak_ptr<platform::web::WebView> web = game->webView();
  // Fetched while the game member is still set, because engine() goes through it. Unlike
  // decideInGame, nothing here holds the web view, so the engine may go away with it and the
  // reference must not be used after the loop has run.
  auto& gameEngine = engine();
  game.reset();
  // The page goes home: the game closes inside the engine's policy call, which still gets its decision.
  gameEngine.clickLink("http://127.0.0.1:8780");
  loop.drain();
  expectClosed();
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(web.expired());
}

TEST_F(GameViewTest, ClosingFromTheBackMessageLeavesNothingDangling) {
  openGame();
  std::weak_ptr<QVGameView> weak = game;
  auto& gameEngine = engine();
  game.reset();
  EXPECT_TRUE(gameEngine.postScriptMessage("iosGameBackAction", {}));
  loop.drain();
  expectClosed();
  EXPECT_TRUE(weak.expired());
}

TEST_F(GameViewTest, AnAddressThatOnlyStartsWithTheHomeDoesNotClose) {
  openGame();
  // The home is compared as a whole address, not as a prefix; otherwise an ordinary page on the
  // same host would close the game.
  EXPECT_EQ(decideInGame("http://127.0.0.1:8780/games/"), NavigationActionPolicy::Allow);
  EXPECT_TRUE(findGame());
}

TEST_F(GameViewTest, HomeUpToIndexClosesToo) {
  QVConst::install(testDeploymentSettings("http://127.0.0.1:8780/index.php"));
  openGame();
  EXPECT_EQ(game->webHostUrl(), "http://127.0.0.1:8780/");
  EXPECT_EQ(decideInGame("http://127.0.0.1:8780/"), NavigationActionPolicy::Allow);
  expectClosed();
}

TEST_F(GameViewTest, LoginAddressClosesAndOpensTheLoginScreenWithoutLoggingOut) {
  logIn();
  openGame();
  // Contains both "login" and "logout". The login rule must win, or the stored login would be
  // lost.
  const std::string address = "http://127.0.0.1:8780/?ac=login&next=logout";
  EXPECT_EQ(decideInGame(address), NavigationActionPolicy::Cancel);
  // The decision comes at once, but the game stays on the window until the loop runs.
  EXPECT_TRUE(findGame());
  loop.drain();
  expectClosed();
  ASSERT_EQ(loginScreens.size(), 1u);
  EXPECT_EQ(loginScreens[0]->url, address);
  auto nav = std::dynamic_pointer_cast<QVRootNavigationController>(window()->rootViewController());
  ASSERT_TRUE(nav);
  EXPECT_EQ(nav->viewControllers().front(), loginScreens[0]);
  EXPECT_TRUE(settings->hasValue(kUserLoginCookie));
}

TEST_F(GameViewTest, LogoutAddressClosesAndLogsOutAtOnce) {
  logIn();
  openGame();
  EXPECT_EQ(decideInGame("http://127.0.0.1:8780/my/logout/"), NavigationActionPolicy::Cancel);
  // Checked before drain(): the game is closed and the login cleared within the decision, without
  // a confirmation alert. Only the change to the tab bar is checked after the loop has run.
  expectClosed();
  EXPECT_FALSE(shownAlert());
  EXPECT_FALSE(settings->hasValue(kUserLoginCookie));
  loop.drain();
  EXPECT_TRUE(std::dynamic_pointer_cast<QVRootTabBarController>(window()->rootViewController()));
}

// The game's first navigation is its own address, decided once the page that opened it is its delegate.
TEST_F(GameViewTest, AGameWhoseOwnAddressLogsOutClosesAndLogsOut) {
  logIn();
  // The address holds both "play" and "logout". The page sees a play address and opens the game,
  // which then applies the logout rule to its own first navigation. openGame() would not do here,
  // as it requires the game to be still open.
  followFromPage("http://127.0.0.1:8780/games/play/star/?then=logout");
  expectClosed();
  EXPECT_FALSE(settings->hasValue(kUserLoginCookie));
  EXPECT_TRUE(std::dynamic_pointer_cast<QVRootTabBarController>(window()->rootViewController()));
}

TEST_F(GameViewTest, WeixinIsCancelledAndHandedToWechatAtOnce) {
  openGame();
  EXPECT_EQ(decideInGame("weixin://wap/pay?prepayid=1"), NavigationActionPolicy::Cancel);
  EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"weixin://wap/pay?prepayid=1"});
  // Twice escaped: the address is decoded twice before it is opened.
  EXPECT_EQ(decideInGame("weixin%253A%252F%252Fwap%252Fpay"), NavigationActionPolicy::Cancel);
  // The first pass turns "%253A" into "%3A" and the second turns that into ":", which gives the
  // address expected here.
  EXPECT_EQ(opener->openedURLs().back(), "weixin://wap/pay");
  // A decoded text that forms no address is not handed over.
  EXPECT_EQ(decideInGame("weixin://pay%2520now"), NavigationActionPolicy::Cancel);
  // The count stays at two: "pay%2520now" ends up as "pay now", and the space makes it unusable as
  // an address, so it is cancelled without being opened.
  EXPECT_EQ(opener->openedURLs().size(), 2u);
  EXPECT_TRUE(findGame());
}

TEST_F(GameViewTest, WeixinFromAFrameOfAnotherHostIsCancelledAndHandedNowhere) {
  openGame();
  // The host of the target frame decides. Both navigations are cancelled, but only the one from
  // the game's own host, with prepayid=2, reaches the opener.
  const platform::web::FrameInfo ad{false, "http://127.0.0.2:8780/ad", "127.0.0.2"};
  EXPECT_EQ(decideInGame("weixin://wap/pay?prepayid=1", ad), NavigationActionPolicy::Cancel);
  const platform::web::FrameInfo own{false, "http://127.0.0.1:8780/inner", "127.0.0.1"};
  EXPECT_EQ(decideInGame("weixin://wap/pay?prepayid=2", own), NavigationActionPolicy::Cancel);
  EXPECT_EQ(opener->openedURLs(), std::vector<std::string>{"weixin://wap/pay?prepayid=2"});
  EXPECT_TRUE(findGame());
}

TEST_F(GameViewTest, OtherAddressesAreAllowedAndNotOfferedToOtherApps) {
  openGame();
  // QVNavigationRules::mayOfferToOtherApp accepts this address, yet the game merely allows it and
  // opens nothing.
  EXPECT_EQ(decideInGame("tel:10086"), NavigationActionPolicy::Allow);
  EXPECT_EQ(decideInGame("http://127.0.0.1:8780/games/play/star/level2"), NavigationActionPolicy::Allow);
  EXPECT_TRUE(opener->openedURLs().empty());
}

class GamePaymentTest : public GameViewTest {
 protected:
  // Plays the Alipay application's return on a thread of its own, as the payment SDK calls back.
  void payFromAlipay(const std::string& order, const std::string& code) {
    // Joined before the function returns, so the captured references stay valid and the result has
    // been delivered by then. What the game does with it has to be awaited on the test's loop.
    std::thread alipay([&] {
      platform::sdk::PaymentService::defaultService().processOrderResult(
          platform::sdk::PaymentService::orderResultAddress(kVNKScheme, order, code),
          [](const nlohmann::json&) {});
    });
    alipay.join();
  }
  // The request count matters as much as the address: the first load already requested kGame, so
  // without it a wait for kGame would succeed before anything was reloaded.
  bool loaded(const std::string& address) {
    return loop.runUntil([&] {
      const auto requests = transport->requests();
      return requests.size() > requestsBefore && requests.back().url == address;
    });
  }
};

TEST_F(GamePaymentTest, PaidOrderLoadsItsReturnAddressInTheGame) {
  openGame();
  EXPECT_EQ(decideInGame("https://mclient.alipay.com/cashier/mobilepay.htm?out_trade_no=42&return_url="
                         "http%3A%2F%2F127.0.0.1%3A8780%2Fmy%2F"),
            NavigationActionPolicy::Cancel);
  loop.drain();
  ASSERT_EQ(opener->openedURLs().size(), 1u);
  EXPECT_TRUE(opener->openedURLs()[0].starts_with("alipay://"));
  payFromAlipay("42", "9000");
  EXPECT_TRUE(loaded("http://127.0.0.1:8780/my/"));
  // Unlike the first load of the game, this one carries no Cookie header.
  EXPECT_TRUE(transport->requests().back().headers.empty());
}

TEST_F(GamePaymentTest, WithoutAReturnAddressTheGameLoadsAgain) {
  openGame();
  EXPECT_EQ(decideInGame("https://mclient.alipay.com/cashier/mobilepay.htm?out_trade_no=43"),
            NavigationActionPolicy::Cancel);
  loop.drain();
  payFromAlipay("43", "6001");
  EXPECT_TRUE(loaded(kGame));
}

TEST_F(GamePaymentTest, AResultAfterTheGameClosedLoadsNothing) {
  openGame();
  decideInGame("https://mclient.alipay.com/cashier/mobilepay.htm?out_trade_no=44");
  // Possible because decideInGame has set the game member again; the view is still open while the
  // payment is pending.
  engine().postScriptMessage("iosGameBackAction", {});
  game.reset();
  loop.drain();
  expectClosed();
  // Taken after closing, so that a difference could come only from the late payment result.
  const auto before = transport->requests().size();
  payFromAlipay("44", "9000");
  loop.drain();
  settle();
  EXPECT_EQ(transport->requests().size(), before);
}

TEST_F(GameViewTest, ShareCallsTheGameBackWithoutReloading) {
  installWechat();
  openGame();
  engine().postScriptMessage("iosGameShareAction", {{"title", "t"}, {"url", kGame}});
  loop.drain();
  ASSERT_TRUE(shareDriver->pickPlatform(2));
  loop.drain();
  shareDriver->completeShare();
  loop.drain();
  EXPECT_EQ(engine().evaluatedScripts(), std::vector<std::string>{"share.success('timeLine')"});
  // Supplies the result of the script evaluated above, here a JSON null, before the tip is
  // checked.
  engine().finishScript(nlohmann::json());
  settle();
  EXPECT_EQ(tipOnWindow(), "分享成功!");
  EXPECT_EQ(transport->requests().size(), requestsBefore);
}

TEST_F(GameViewTest, ShareWithoutWechatShowsTheTip) {
  openGame();
  engine().postScriptMessage("iosGameShareAction", {{"title", "t"}});
  loop.drain();
  EXPECT_EQ(tipOnWindow(), "请先安装微信~");
  // Without installWechat() the tip takes the place of the share panel.
  EXPECT_FALSE(shareDriver->panel());
}

}  // namespace
