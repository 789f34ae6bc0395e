/*
 * Drives the web page controllers through a headless engine, a scripted transport and a recording
 * share driver, then checks the requests sent, the scripts run, the tips shown and the values left
 * in the stores. Script messages, share answers and alerts take effect on the event loop, so the
 * tests alternate an action with loop.drain() or settle() before they look at the result. The gift
 * page makes its first request while it is being built, which is why request counts start at 1
 * there. The logout tests at the end add stored credentials and follow them through both the
 * settings and the secure store.
 */
#include "client/Class/Login/M/VNKUserManager.h"
#include "client/Class/My/C/QVGiftViewController.h"
#include "client/Class/Share/QVUMShareHelper.h"
#include "client/Config/FoundationClass/QVRootTabBarController.h"
#include "client/Config/QVSecureSettings.h"
#include "platform/sdk/WindowSocialShareDriver.h"
#include "platform/ui/UiDriver.h"
#include "platform/web/DecisionProbe.h"
#include "platform/web/WebError.h"
#include "platform/web/WebsiteDataStore.h"
#include "tests/unit/portal/PortalTestSupport.h"

namespace {

using platform::web::HeadlessWebEngine;

// Adds page construction and two shortcuts to the portal fixture, whose members such as transport,
// loop, settings and shareDriver the tests use directly.
class WebViewControllerTest : public PortalTest {
 protected:
  // Loads the view and settles, so the first request has gone out by the time this returns.
  // Whatever should shape that request, such as a login, a responder or a device profile, has to
  // be set up before the call.
  std::shared_ptr<QVGiftViewController> makePage() {
    auto page = std::make_shared<QVGiftViewController>();
    window()->setRootViewController(page);
    page->loadViewIfNeeded();
    settle();
    return page;
  }
  // Needs a page whose web view is already built. The cast is to a reference, so an engine of
  // another kind throws std::bad_cast instead of giving a null pointer.
  static HeadlessWebEngine& engineOf(QVWebViewController& page) {
    return dynamic_cast<HeadlessWebEngine&>(page.webView()->engine());
  }
  // An index without a request throws std::out_of_range. An empty optional means that the header
  // is absent, which is different from a header with an empty value; the name is compared
  // case-sensitively.
  std::optional<std::string> cookieHeader(size_t index) {
    const auto request = transport->requests().at(index);
    for (const auto& [name, value] : request.headers) {
      if (name == "Cookie") return value;
    }
    return std::nullopt;
  }
};

TEST_F(WebViewControllerTest, VisitorCookiesReachThePortalOnlyWithoutLogin) {
  auto page = makePage();
  auto& engine = engineOf(*page);
  ASSERT_EQ(transport->requests().size(), 1u);
  EXPECT_EQ(transport->requests()[0].url, "http://127.0.0.1:8780/gift/");
  // The visitor cookie travels two ways: as a header on the first request and as a script run at
  // document start. In the header the semicolon belongs to the value, in the script it only ends
  // the statement.
  EXPECT_EQ(cookieHeader(0), "qv_apiType=app;");
  EXPECT_EQ(engine.documentStartScriptsForHost("127.0.0.1"),
            std::vector<std::string>{"document.cookie='qv_apiType=app';"});

  // A frame of another site gets no cookie script.
  engine.navigateSubFrame("http://ads.example.test/frame.html");
  // Lets the frame's navigation run first, so that the empty list below is not just one that was
  // read too early.
  settle();
  EXPECT_TRUE(engine.documentStartScriptsForHost("ads.example.test").empty());
}

TEST_F(WebViewControllerTest, LoginCookiesReplaceTheVisitorsOnes) {
  // The login must precede makePage, because the first request already carries the cookies.
  logIn();
  auto page = makePage();
  // The comparison is exact, so a leftover qv_apiType next to the login cookie would fail as well.
  EXPECT_EQ(cookieHeader(0), "qv_auth=login-1;");
  EXPECT_EQ(engineOf(*page).documentStartScriptsForHost("127.0.0.1"),
            std::vector<std::string>{"document.cookie='qv_auth=login-1';"});
}

TEST_F(WebViewControllerTest, AFirstRequestOffThePortalCarriesNoCookie) {
  // Uses the base controller without a window, since the address is passed in by hand here and no
  // gift page is wanted.
  auto page = std::make_shared<QVWebViewController>();
  page->initWebViewWihtFrame(platform::ui::Rect(0, 20, 375, 583), "http://other.example.test/");
  settle();
  ASSERT_EQ(transport->requests().size(), 1u);
  // Tests the optional itself, so even an empty Cookie header would fail.
  EXPECT_FALSE(cookieHeader(0));
  EXPECT_EQ(page->currentURL(), "http://other.example.test/");
}

TEST_F(WebViewControllerTest, NoInsetAdjustmentOfTheControllerNorFromElevenOfTheWebView) {
  using platform::ui::ContentInsetAdjustment;
  // The switch lies at 11.0: 10.3 leaves the scroll view on Automatic, 11.0 and later versions in
  // the table give Never.
  const std::vector<std::pair<const char*, ContentInsetAdjustment>> cases = {
      {"10.3", ContentInsetAdjustment::Automatic},
      {"11.0", ContentInsetAdjustment::Never},
      {"17.0", ContentInsetAdjustment::Never},
  };
  for (const auto& [version, adjustment] : cases) {
    SCOPED_TRACE(version);
    auto profile = platform::DeviceProfile::standardPhone();
    profile.systemVersion = version;
    // The profile has to be current before makePage builds the web view, and each round builds a
    // new page for its version.
    platform::DeviceProfile::setCurrent(profile);
    auto page = makePage();
    // Expected for 10.3 too; only the scroll view's setting depends on the version.
    EXPECT_FALSE(page->automaticallyAdjustsScrollViewInsets());
    EXPECT_EQ(page->webView()->scrollView()->contentInsetAdjustmentBehavior(), adjustment);
  }
}

TEST_F(WebViewControllerTest, SecondBuildChangesNothing) {
  auto page = makePage();
  auto web = page->webView();
  // Frame and address both differ from the first build, so a rebuild would show up as another web
  // view or as a second request.
  page->initWebViewWihtFrame(platform::ui::Rect(0, 0, 10, 10), "http://127.0.0.1:8780/news/");
  settle();
  EXPECT_EQ(page->webView(), web);
  EXPECT_EQ(transport->requests().size(), 1u);
}

TEST_F(WebViewControllerTest, ShareWithoutWechatShowsTheTipAndNoPanel) {
  auto page = makePage();
  // WeChat counts as missing because installWechat() was not called. The message is still
  // accepted, and the refusal only appears as a tip.
  EXPECT_TRUE(engineOf(*page).postScriptMessage("iosGameShareAction", {{"title", "t"}}));
  loop.drain();
  EXPECT_EQ(tipOnWindow(), "请先安装微信~");
  EXPECT_FALSE(shareDriver->panel());
}

// Follows one share through its whole chain: message, panel, chosen platform, SDK result, script
// callback, and last the tip with the reload. Each link is triggered by hand, so a break shows at
// the step where it happens.
TEST_F(WebViewControllerTest, SuccessfulShareCallsThePageBackAndReloads) {
  installWechat();
  auto page = makePage();
  auto& engine = engineOf(*page);
  const nlohmann::json body = {{"title", "星星"},
                               {"desc", "d"},
                               {"icon", "http://127.0.0.1:8780/i.png"},
                               {"url", "http://127.0.0.1:8780/games/play/star/"}};
  engine.postScriptMessage("iosGameShareAction", body);
  loop.drain();
  ASSERT_TRUE(shareDriver->panel());
  // Platform 5 has a word in PlatformWords but is not offered on this panel.
  EXPECT_EQ(shareDriver->panel()->platforms, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(shareDriver->panel()->title, "请选择分享平台");
  EXPECT_EQ(shareDriver->panel()->cancelTitle, "取消分享");
  ASSERT_TRUE(shareDriver->pickPlatform(4));
  loop.drain();
  ASSERT_EQ(shareDriver->pendingShares().size(), 1u);
  const auto& shared = shareDriver->pendingShares().front();
  EXPECT_EQ(shared.platform, 4);
  EXPECT_EQ(shared.page.title, "星星");
  // The message's keys change names on the way: desc arrives as descr, icon as thumbImageURL and
  // url as webpageURL.
  EXPECT_EQ(shared.page.descr, "d");
  EXPECT_EQ(shared.page.thumbImageURL, "http://127.0.0.1:8780/i.png");
  EXPECT_EQ(shared.page.webpageURL, "http://127.0.0.1:8780/games/play/star/");
  shareDriver->completeShare();
  loop.drain();
  // The chosen platform 4 becomes the word 'qq' in the callback.
  EXPECT_EQ(engine.evaluatedScripts(), std::vector<std::string>{"shareSuccess('qq')"});
  // Answers the pending script without an error. The tip and the reload hang on this answer, not
  // on the finished share alone.
  engine.finishScript(nlohmann::json());
  settle();
  EXPECT_EQ(tipOnWindow(), "分享成功!");
  // One request from makePage plus one from the reload.
  EXPECT_EQ(transport->requests().size(), 2u);
}

TEST_F(WebViewControllerTest, FailingCallbackShowsItsErrorAndDoesNotReload) {
  installWechat();
  auto page = makePage();
  auto& engine = engineOf(*page);
  engine.postScriptMessage("iosGameShareAction", {{"title", "t"}});
  loop.drain();
  shareDriver->pickPlatform(1);
  loop.drain();
  shareDriver->completeShare();
  loop.drain();
  EXPECT_EQ(engine.evaluatedScripts(), std::vector<std::string>{"shareSuccess('message')"});
  // The share itself succeeded; it is the page's own callback that fails. The error's message is
  // appended to the fixed prefix of the tip, and the request count stays at 1 because the reload
  // is left out.
  engine.finishScript(platform::Error::make(platform::web::web_error::kDomain,
                                            platform::web::web_error::kJavaScriptExceptionOccurred,
                                            "shareSuccess is not defined"));
  settle();
  EXPECT_EQ(tipOnWindow(), "分享有误,shareSuccess is not defined");
  EXPECT_EQ(transport->requests().size(), 1u);
}

TEST_F(WebViewControllerTest, FailedShareShowsTheSdkMessageAndCallsNothing) {
  installWechat();
  auto page = makePage();
  auto& engine = engineOf(*page);
  engine.postScriptMessage("iosGameShareAction", {{"title", "t"}});
  loop.drain();
  shareDriver->pickPlatform(2);
  loop.drain();
  // The text given here reaches the window unchanged, and the page never hears of the failed
  // share.
  shareDriver->failShare("分享失败");
  loop.drain();
  EXPECT_EQ(tipOnWindow(), "分享失败");
  EXPECT_TRUE(engine.evaluatedScripts().empty());
}

TEST_F(WebViewControllerTest, CancelledPanelAndOddBodiesLeaveThePageWorking) {
  installWechat();
  auto page = makePage();
  auto& engine = engineOf(*page);
  // A plain string has no fields to read. The messages that follow show that the page goes on
  // handling shares after it and after a cancelled panel.
  engine.postScriptMessage("iosGameShareAction", "not an object");
  loop.drain();
  shareDriver->cancelPanel();
  loop.drain();
  // Fields of the wrong type do not stop the share: the number 7 as title ends up as an empty
  // string further down.
  engine.postScriptMessage("iosGameShareAction", {{"title", 7}, {"url", nullptr}});
  loop.drain();
  ASSERT_TRUE(shareDriver->pickPlatform(1));
  loop.drain();
  ASSERT_EQ(shareDriver->pendingShares().size(), 1u);
  EXPECT_EQ(shareDriver->pendingShares().front().page.title, "");
  EXPECT_TRUE(engine.evaluatedScripts().empty());
}

TEST_F(WebViewControllerTest, TheWindowsPanelSharesToAnInstalledPlatformAndShowsWhyNotForAMissingOne) {
  installWechat();
  // Replaces the recording driver, so panel and result come from the real window and shareDriver
  // sees nothing in this test. It has to happen before the first share message.
  platform::sdk::SocialShareManager::defaultManager().setDriver(
      std::make_shared<platform::sdk::WindowSocialShareDriver>());
  platform::ui::UiDriver ui{loop};
  auto page = makePage();
  auto& engine = engineOf(*page);
  const nlohmann::json body = {{"title", "星星"},
                               {"desc", "d"},
                               {"icon", "http://127.0.0.1:8780/i.png"},
                               {"url", "http://127.0.0.1:8780/s/"}};

  engine.postScriptMessage("iosGameShareAction", body);
  loop.drain();
  // Buttons are found by identifier, with the platform number as its last part. Only WeChat was
  // installed, so 4 ends in the tip and no callback.
  ASSERT_TRUE(ui.tap("share.platform.4"));
  loop.drain();
  EXPECT_EQ(tipOnWindow(), "请先安装QQ");
  EXPECT_TRUE(engine.evaluatedScripts().empty());

  // The first panel was used up by the tap on QQ, so the second attempt needs a message of its
  // own.
  engine.postScriptMessage("iosGameShareAction", body);
  loop.drain();
  ASSERT_TRUE(ui.tap("share.platform.1"));
  loop.drain();
  ASSERT_EQ(opener->openedURLs().size(), 1u);
  // Values are percent-encoded as UTF-8 bytes: 星 is E6 98 9F, so the title is that group twice,
  // and the colons and slashes of both addresses become %3A and %2F. Platform 1 gives
  // scene=session.
  EXPECT_EQ(opener->openedURLs().front(),
            "weixin://share?scene=session&title=%E6%98%9F%E6%98%9F&description=d"
            "&thumb=http%3A%2F%2F127.0.0.1%3A8780%2Fi.png&url=http%3A%2F%2F127.0.0.1%3A8780%2Fs%2F");
  // A single script after two messages: the QQ attempt added none, and for WeChat opening the
  // address is enough to call the page back.
  EXPECT_EQ(engine.evaluatedScripts(), std::vector<std::string>{"shareSuccess('message')"});
}

TEST_F(WebViewControllerTest, PlatformWords) {
  // Codes without a word, here 3 and 0, give an empty string and not an error.
  const std::pair<long, const char*> words[] = {{1, "message"}, {2, "timeLine"}, {4, "qq"},
                                                {5, "qqZone"},  {3, ""},         {0, ""}};
  for (const auto& [code, word] : words) EXPECT_EQ(QVUMShareHelper::platformWord(code), word) << code;
}

TEST_F(WebViewControllerTest, BackMessageDoesNothingAndLoginMessageOpensTheLoginScreen) {
  auto page = makePage();
  auto& engine = engineOf(*page);
  EXPECT_TRUE(engine.postScriptMessage("iosGameBackAction", {}));
  loop.drain();
  EXPECT_EQ(window()->rootViewController(), page);
  EXPECT_TRUE(engine.postScriptMessage("iosGameLoginAction", {}));
  // Read before the loop is drained on purpose: the login screen opens on a later turn, not inside
  // the message call.
  EXPECT_TRUE(loginScreens.empty());
  loop.drain();
  ASSERT_EQ(loginScreens.size(), 1u);
  // The login screen receives the address of the page that asked for it.
  EXPECT_EQ(loginScreens[0]->url, "http://127.0.0.1:8780/gift/");
}

TEST_F(WebViewControllerTest, OfflineLoadOffersAReloadWithoutTheCookieHeader) {
  // Must be in place before makePage, which already performs the load that is meant to fail.
  transport->setResponder([](const platform::URLRequest&) {
    return platform::ScriptedReply::failure(platform::url_error::kNotConnectedToInternet);
  });
  auto page = makePage();
  EXPECT_EQ(shownAlertTitle(), "温馨提示");
  loop.drain();
  // The connection comes back before the button is tapped, so the reload can succeed.
  transport->setResponder(
      [](const platform::URLRequest&) { return platform::ScriptedReply::body("<html/>"); });
  ASSERT_TRUE(tapAlertButton("刷新"));
  // Has to be checked before settle(), which lets the load finish and the spinner disappear.
  EXPECT_TRUE(spinnerOn(*page->view()));
  settle();
  EXPECT_FALSE(spinnerOn(*page->view()));
  ASSERT_EQ(transport->requests().size(), 2u);
  EXPECT_EQ(transport->requests()[1].url, "http://127.0.0.1:8780/gift/");
  // Index 1 is the reload. It goes to the same address as the first request but without the
  // header.
  EXPECT_FALSE(cookieHeader(1));
}

TEST_F(WebViewControllerTest, OtherLoadFailuresShowNothing) {
  transport->setResponder([](const platform::URLRequest&) {
    // Only the error differs from the offline test, which shows that the alert depends on the
    // error code and not on the mere failure.
    return platform::ScriptedReply::failure(platform::url_error::kCannotConnectToHost);
  });
  auto page = makePage();
  loop.drain();
  EXPECT_FALSE(shownAlert());
}

TEST_F(WebViewControllerTest, RefreshingTheCacheKeepsTheCookies) {
  auto page = makePage();
  page->delegateCache();
  loop.drain();
  ASSERT_EQ(dataStore->removals().size(), 1u);
  // Seven types are cleared and cookies are not among them, so refreshing the cache does not cost
  // the user the login.
  EXPECT_EQ(dataStore->removals()[0].types.size(), 7u);
  EXPECT_EQ(dataStore->removals()[0].types.count(platform::web::WKWebsiteDataTypeCookies), 0u);
  EXPECT_EQ(dataStore->removals()[0].modifiedSince, platform::web::WebsiteDataStore::Date{});
  EXPECT_EQ(tipOnWindow(), "缓存已清理~");
  // A memory warning starts a removal too, which takes the count from 1 to 2.
  page->didReceiveMemoryWarning();
  loop.drain();
  EXPECT_EQ(dataStore->removals().size(), 2u);
}

class LogoutTest : public WebViewControllerTest {
 protected:
  // Fills both stores as after a login. The application version has nothing to do with the login
  // and serves as a control that logout must spare. A failing ASSERT leaves only this helper; the
  // calling test goes on.
  void storeLogin() {
    logIn();
    settings->setString(kUserName, "alice");
    settings->setString(kUserUID, "uid-1");
    settings->setString(kUserLogo, "http://x/logo.png");
    settings->setString(kUshareOP, "weixin");
    settings->setString(kWeChatOpenid, "o");
    settings->setString(kWeChatUnionid, "u");
    settings->setBool(kUserLoginStatus, true);
    settings->setString("kApplicationVersionKey", "1.0.0");
    ASSERT_TRUE(QVSecureSettings::setString(kUserPsw, "secret-1").ok());
    ASSERT_TRUE(QVSecureSettings::setString(kUshareToken, "token-1").ok());
  }
};

TEST_F(LogoutTest, NewTabBarComesOnlyAfterTheWebDataIsGone) {
  storeLogin();
  auto page = makePage();
  // Keeps the removal pending, so the state between the start of the logout and its end can be
  // examined.
  dataStore->setHoldsRemovals(true);
  page->qv_logout();
  loop.drain();
  // The stores are written at once; the window waits for the removal.
  EXPECT_FALSE(settings->hasValue(kUserLoginCookie));
  EXPECT_EQ(window()->rootViewController(), page);
  ASSERT_EQ(dataStore->heldRemovalCount(), 1u);
  // Logout removes all types, cookies included, unlike the cache refresh.
  EXPECT_EQ(dataStore->removals()[0].types, platform::web::WebsiteDataStore::allWebsiteDataTypes());
  dataStore->completeHeldRemovals();
  loop.drain();
  EXPECT_TRUE(std::dynamic_pointer_cast<QVRootTabBarController>(window()->rootViewController()));
}

TEST_F(LogoutTest, LogoutForgetsTheStoredLoginButKeepsTheToken) {
  storeLogin();
  auto& share = platform::sdk::SocialShareManager::defaultManager();
  // Without this the profile requests would leave no authorisation behind, and the checks after
  // the logout would have nothing to prove.
  share.setAuthorisationKeptOnProfileRequest(true);
  for (int platformType : {1, 4}) {
    share.requestUserProfile(platformType, nullptr, [](const auto&) {});
    loop.drain();
    shareDriver->answerProfile(platform::sdk::UserProfile{platformType, "n", "u", "i", "t"});
    loop.drain();
    // Confirms the starting state, so that the later false really comes from the logout.
    ASSERT_TRUE(share.isAuthorised(platformType));
  }
  VNKUserManager::userLogout();
  for (const char* key :
       {kUserLoginCookie, kWeChatUnionid, kWeChatOpenid, kUserName, kUserUID, kUserLogo, kUshareOP}) {
    EXPECT_FALSE(settings->hasValue(key)) << key;
  }
  // The status is written as false, not removed. Both checks are needed to tell a stored false
  // from a missing key.
  EXPECT_TRUE(settings->hasValue(kUserLoginStatus));
  EXPECT_FALSE(settings->boolForKey(kUserLoginStatus));
  EXPECT_FALSE(QVSecureSettings::hasValue(kUserPsw));
  // Password and share token lie in the same secure store, yet only the password goes.
  EXPECT_EQ(QVSecureSettings::stringForKey(kUshareToken), "token-1");
  EXPECT_EQ(settings->stringForKey("kApplicationVersionKey"), "1.0.0");
  EXPECT_FALSE(share.isAuthorised(1));
  EXPECT_FALSE(share.isAuthorised(4));
  // The in-memory login stays as it was.
  EXPECT_EQ(VNKUserLoginModel::shareVNKUserLogin().cookies().size(), 1u);
}

TEST_F(LogoutTest, LogoutWithNothingStoredOnlyWritesTheStatus) {
  // Without storeLogin() there is nothing to remove, and the call must cope with that; the status
  // is written all the same.
  VNKUserManager::userLogout();
  EXPECT_TRUE(settings->hasValue(kUserLoginStatus));
  EXPECT_FALSE(settings->boolForKey(kUserLoginStatus));
  EXPECT_FALSE(settings->hasValue(kUserName));
}

TEST_F(LogoutTest, LogoutQuestionLogsOutOnlyWhenConfirmed) {
  storeLogin();
  auto page = makePage();
  platform::web::NavigationAction action;
  action.request.url = "http://127.0.0.1:8780/my/logout/";
  platform::web::DecisionProbe probe;
  page->decidePolicyForNavigationAction(*page->webView(), action, probe.handler());
  // The refusal is given before the loop is drained, while the question appears only afterwards.
  // The logout address itself is therefore not loaded.
  EXPECT_EQ(probe.policy(), platform::web::NavigationActionPolicy::Cancel);
  loop.drain();
  EXPECT_EQ(shownAlertTitle(), "退出");
  EXPECT_NE(shownAlert()->message().value_or("").find("是否退出当前账号?"), std::string::npos);
  // Asking alone changes nothing; the cookie goes only after the tap on the button.
  EXPECT_TRUE(settings->hasValue(kUserLoginCookie));
  ASSERT_TRUE(tapAlertButton("退出"));
  loop.drain();
  EXPECT_FALSE(settings->hasValue(kUserLoginCookie));
  EXPECT_TRUE(std::dynamic_pointer_cast<QVRootTabBarController>(window()->rootViewController()));
}

}  // namespace
