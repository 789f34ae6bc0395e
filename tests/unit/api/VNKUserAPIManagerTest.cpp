#include "client/Class/Login/APIManager/VNKUserAPIManager.h"

#include "ApiTestFixture.h"
#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Config/QVSecureSettings.h"
#include "platform/net/URLErrors.h"
#include "tests/support/NestedJson.h"

using nlohmann::json;

namespace {

constexpr const char* kPassword = "pw-secret-71";
constexpr const char* kToken = "tok-secret-93";
constexpr const char* kCookieValue = "cookie-secret-55";

json loginAnswer() {
  return {{"status", "success"},
          {"message", "登录成功"},
          {"data",
           {{"cookies",
             {{{"name", "qv_uid"}, {"value", "12"}}, {{"name", "qv_token"}, {"value", kCookieValue}}}}}}};
}

json refusalAnswer(const std::string& message) {
  return {{"status", "error"}, {"message", message}};
}

}  // namespace

class VNKUserAPIManagerTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    secrets = {kPassword, kToken, kCookieValue};
  }

  VNKSuccessBlock onSuccess() {
    return [this] { calls.succeeded(); };
  }
  VNKFailBlock onFail() {
    return [this](const platform::Error& e) { calls.failed(e); };
  }

  // A user who logged in earlier, as the stores hold them.
  void storeEarlierLogin() {
    auto& settings = platform::SettingsStore::standard();
    settings.setString("userLoginCookie", "1");
    settings.setString("userName", "earlier");
    settings.setString("userUID", "union-0");
    settings.setString("userLogo", "http://img/0.png");
    settings.setString("ushareOP", "QQ");
    settings.setBool("userLoginStatus", true);
    ASSERT_TRUE(QVSecureSettings::setString("userPsw", "old-password"));
    ASSERT_TRUE(QVSecureSettings::setString("kUshareToken", "old-token"));
    auto& model = VNKUserLoginModel::shareVNKUserLogin();
    model.setCookies({{"qv_uid", "1"}});
    model.setIsLogin(true);
    model.setUid("1");
    model.setNickname("nick");
  }

  void expectLoggedOut(bool identity) {
    auto& settings = platform::SettingsStore::standard();
    auto& model = VNKUserLoginModel::shareVNKUserLogin();
    EXPECT_FALSE(model.isLogin());
    EXPECT_EQ(model.uid(), "");
    EXPECT_EQ(model.nickname(), "");
    EXPECT_TRUE(settings.hasValue("userLoginStatus"));
    EXPECT_FALSE(settings.boolForKey("userLoginStatus"));
    EXPECT_FALSE(QVSecureSettings::hasValue("userPsw"));
    EXPECT_FALSE(settings.hasValue("userName"));
    EXPECT_EQ(settings.hasValue("userUID"), !identity);
    EXPECT_EQ(settings.hasValue("userLogo"), !identity);
    EXPECT_EQ(settings.hasValue("ushareOP"), !identity);
    // Kept: the token, the login cookies and their flag.
    EXPECT_EQ(QVSecureSettings::stringForKey("kUshareToken"), "old-token");
    EXPECT_EQ(settings.stringForKey("userLoginCookie"), "1");
    EXPECT_EQ(model.cookies(), (VNKUserLoginModel::Cookies{{"qv_uid", "1"}}));
    EXPECT_EQ(calls.failures, 1);
    EXPECT_EQ(calls.successes, 0);
  }

  void answerLoginWith(const json& cookies) {
    VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, "alice", kPassword, onSuccess(), onFail());
    answer({{"status", "success"}, {"data", {{"cookies", cookies}}}});
  }

  Calls calls;
};

TEST_F(VNKUserAPIManagerTest, LoginConfigurationSetsOnlyTheOfferedTypes) {
  auto& model = VNKUserLoginModel::shareVNKUserLogin();
  for (auto set : {&VNKUserLoginModel::setPhone, &VNKUserLoginModel::setAccount, &VNKUserLoginModel::setQq}) {
    (model.*set)(true);
  }
  VNKUserAPIManager::fetchConfigCompletionHandlerSuccess(onSuccess(), onFail());
  EXPECT_TRUE(spinnerShown());
  EXPECT_EQ(lastRequest().first, "ac=version");
  answer({{"status", "success"},
          {"data",
           {{"agreement", "http://portal/agreement/"},
            {"login",
             {{{"type", "weixin"}, {"name", "微信"}, {"appid", "wx1"}},
              {{"type", "try"}, {"name", "一键"}},
              {{"type", "WEIXIN"}},
              {{"type", "other"}}}}}}});
  EXPECT_FALSE(spinnerShown());
  EXPECT_EQ(calls.successes, 1);
  EXPECT_EQ(calls.total(), 1);
  EXPECT_FALSE(calls.onMainThread);
  EXPECT_TRUE(model.isConfig());
  EXPECT_EQ(model.agreement(), "http://portal/agreement/");
  EXPECT_TRUE(model.weixin());
  EXPECT_TRUE(model.oneRegister());
  EXPECT_FALSE(model.phone());
  EXPECT_FALSE(model.account());
  EXPECT_FALSE(model.qq());
}

TEST_F(VNKUserAPIManagerTest, LoginConfigurationRefusedOrUnreachableChangesNothing) {
  auto& model = VNKUserLoginModel::shareVNKUserLogin();
  model.setAgreement("kept");
  model.setQq(true);
  VNKUserAPIManager::fetchConfigCompletionHandlerSuccess(onSuccess(), onFail());
  answer(refusalAnswer("维护中"));
  VNKUserAPIManager::fetchConfigCompletionHandlerSuccess(onSuccess(), onFail());
  fail(platform::url_error::kNotConnectedToInternet);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"维护中", "连接服务器超时,请检查网络!"}));
  EXPECT_EQ(calls.failures, 2);
  EXPECT_EQ(calls.successes, 0);
  EXPECT_EQ(model.agreement(), "kept");
  EXPECT_TRUE(model.qq());
  EXPECT_FALSE(spinnerShown());
}

TEST_F(VNKUserAPIManagerTest, AccountLoginStoresTheCookiesAndTheCredentials) {
  VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, "alice", kPassword, onSuccess(), onFail());
  EXPECT_TRUE(spinnerShown());
  const auto [action, sent] = lastRequest();
  EXPECT_EQ(action, "ac=login");
  EXPECT_EQ(sent["userInfo"], (json{{"userName", "alice"}, {"password", kPassword}, {"regType", "account"}}));
  const size_t syncsBefore = settingsStore->synchronizeCount();
  answer(loginAnswer());
  auto& model = VNKUserLoginModel::shareVNKUserLogin();
  auto& settings = platform::SettingsStore::standard();
  EXPECT_EQ(calls.successes, 1);
  EXPECT_EQ(calls.total(), 1);
  EXPECT_EQ(model.cookies(), (VNKUserLoginModel::Cookies{{"qv_uid", "12"}, {"qv_token", kCookieValue}}));
  EXPECT_TRUE(model.isLogin());
  EXPECT_EQ(settings.stringForKey("userLoginCookie"), "1");
  EXPECT_EQ(settings.stringForKey("userName"), "alice");
  EXPECT_TRUE(settings.boolForKey("userLoginStatus"));
  EXPECT_EQ(QVSecureSettings::stringForKey("userPsw"), kPassword);
  EXPECT_FALSE(settings.hasValue("userPsw")) << "the password stays out of the settings store";
  EXPECT_GT(settingsStore->synchronizeCount(), syncsBefore);
  EXPECT_FALSE(spinnerShown());
  EXPECT_TRUE(toasts().empty());
}

TEST_F(VNKUserAPIManagerTest, ARefusedAccountLoginShowsTheMessageAndForgetsTheCredentials) {
  storeEarlierLogin();
  VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, "alice", kPassword, onSuccess(), onFail());
  answer(refusalAnswer("用户名或密码错误"));
  EXPECT_EQ(toasts(), (std::vector<std::string>{"用户名或密码错误"}));
  expectLoggedOut(false);
  EXPECT_EQ(calls.error->domain, kVNKUserAPIErrorDomain);
}

TEST_F(VNKUserAPIManagerTest, AnAnswerWithoutStatusIsARefusal) {
  const json answers[] = {json::object(), {{"status", "Success"}}, {{"status", 1}}, json::array()};
  for (const auto& a : answers) {
    Calls local;
    VNKUserAPIManager::fetchUserLoginWithAutoLogin(
        false, "alice", kPassword, [&] { local.succeeded(); },
        [&](const platform::Error& e) { local.failed(e); });
    answer(a);
    EXPECT_EQ(local.failures, 1) << a.dump();
    EXPECT_EQ(local.successes, 0) << a.dump();
  }
  // None of them has a "message": there is no text to show.
  EXPECT_TRUE(toasts().empty());
}

TEST_F(VNKUserAPIManagerTest, ASilentLoginThatCannotReachTheServerStillToastsAndClears) {
  storeEarlierLogin();
  VNKUserAPIManager::fetchUserLoginWithAutoLogin(true, "alice", kPassword, onSuccess(), onFail());
  EXPECT_FALSE(spinnerShown());
  fail(platform::url_error::kCannotConnectToHost);
  EXPECT_FALSE(spinnerShown());
  EXPECT_EQ(toasts(), (std::vector<std::string>{"连接服务器超时,请检查网络!"}));
  expectLoggedOut(false);
  EXPECT_EQ(calls.error->code, platform::url_error::kCannotConnectToHost);
}

TEST_F(VNKUserAPIManagerTest, AnAnswerThatIsNotJsonIsHandledAsATransportFailure) {
  storeEarlierLogin();
  VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, "alice", kPassword, onSuccess(), onFail());
  answerRaw("");
  EXPECT_EQ(toasts(), (std::vector<std::string>{"参数有误,服务器返回为空", "连接服务器超时,请检查网络!"}));
  expectLoggedOut(false);
}

TEST_F(VNKUserAPIManagerTest, AnAnswerSetsAtMostFiftyCookiesOfAtMostFourKilobytes) {
  const std::string fits(4096 - 3, 'f');
  const std::string tooLong(4096 - 2, 't');
  json cookies = {{{"name", "fit"}, {"value", fits}}, {{"name", "big"}, {"value", tooLong}}};
  for (int i = 0; i < 10'000; ++i)
    cookies.push_back({{"name", "c" + std::to_string(i)}, {"value", kCookieValue}});
  answerLoginWith(cookies);
  const auto& kept = VNKUserLoginModel::shareVNKUserLogin().cookies();
  ASSERT_EQ(kept.size(), 50u);
  EXPECT_EQ(kept.front(), VNKLoginCookies("fit", fits));
  EXPECT_EQ(kept[1].name(), "c0");
  EXPECT_EQ(kept.back().name(), "c48");
  EXPECT_TRUE(log.contains("9952 of 10002 cookies of the answer dropped")) << log.text().substr(0, 500);
  EXPECT_EQ(calls.successes, 1);
}

TEST_F(VNKUserAPIManagerTest, AnAnswerNestedTooDeeplyIsHandledAsOneThatIsNotJson) {
  const std::string deep = nestedJsonText(32000);
  const std::string answers[] = {
      R"({"status":"error","message":)" + deep + "}",
      R"({"status":"success","data":{"cookies":[{"name":"qv_uid","value":)" + deep + "}]}}",
  };
  for (const auto& a : answers) {
    platform::ui::WindowHud::shared().reset();
    calls.successes = 0;
    calls.failures = 0;
    storeEarlierLogin();
    VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, "alice", kPassword, onSuccess(), onFail());
    answerRaw(a);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"参数有误,服务器返回为空", "连接服务器超时,请检查网络!"}));
    expectLoggedOut(false);
  }
}

// The secure store still holds the earlier login's password and token but takes no new secret (and removes
// none): no user name, or union id, may be left to go with a secret that is not its own.
TEST_F(VNKUserAPIManagerTest, ASecureStoreThatTakesNoSecretLeavesNoLoginPairedWithAnotherOne) {
  struct Case {
    const char* name;
    std::function<void()> start;
    json answer;
    bool succeeds;
    const char* logged;
  };
  const Case cases[] = {
      {"account login",
       [&] {
         VNKUserAPIManager::fetchUserLoginWithAutoLogin(true, "alice", kPassword, onSuccess(), onFail());
       },
       loginAnswer(), true, "did not take userPsw"},
      {"identity login",
       [&] {
         VNKUserAPIManager::ushareLoginAutoLogin(false, "weixin", "小明", "union-1", "http://img/1.png",
                                                 kToken, onSuccess(), onFail());
       },
       loginAnswer(), true, "did not take kUshareToken"},
      {"refused account login",
       [&] {
         VNKUserAPIManager::fetchUserLoginWithAutoLogin(true, "alice", kPassword, onSuccess(), onFail());
       },
       refusalAnswer("用户名或密码错误"), false, "cannot remove userPsw"},
  };
  for (const auto& c : cases) {
    calls.successes = 0;
    calls.failures = 0;
    secureStore->refuseWrites(false);
    storeEarlierLogin();
    secureStore->refuseWrites(true);
    c.start();
    answer(c.answer);
    auto& settings = platform::SettingsStore::standard();
    EXPECT_EQ(calls.successes, c.succeeds ? 1 : 0) << c.name;
    EXPECT_EQ(calls.total(), 1) << c.name;
    EXPECT_FALSE(settings.hasValue("userName")) << c.name;
    if (settings.hasValue("userUID")) {
      EXPECT_EQ(settings.stringForKey("userUID"), "union-0") << c.name;
      EXPECT_EQ(QVSecureSettings::stringForKey("kUshareToken"), "old-token") << c.name;
    }
    EXPECT_TRUE(log.contains(c.logged)) << c.name;
  }
}

TEST_F(VNKUserAPIManagerTest, AnIdentityLoginSendsTheTokenAsUserNameAndKeepsTheProfile) {
  VNKUserAPIManager::ushareLoginAutoLogin(false, "weixin", "小明", "union-1", "http://img/1.png", kToken,
                                          onSuccess(), onFail());
  const auto [action, sent] = lastRequest();
  EXPECT_EQ(action, "ac=login");
  EXPECT_EQ(sent["userInfo"], (json{{"userName", kToken},
                                    {"password", ""},
                                    {"openId", "union-1"},
                                    {"unionId", "union-1"},
                                    {"nickName", "小明"},
                                    {"avatar", "http://img/1.png"},
                                    {"regType", "weixin"}}));
  answer(loginAnswer());
  auto& settings = platform::SettingsStore::standard();
  EXPECT_EQ(calls.successes, 1);
  EXPECT_TRUE(VNKUserLoginModel::shareVNKUserLogin().isLogin());
  EXPECT_EQ(settings.stringForKey("userName"), "小明");
  EXPECT_EQ(settings.stringForKey("userLogo"), "http://img/1.png");
  EXPECT_EQ(settings.stringForKey("ushareOP"), "weixin");
  EXPECT_EQ(settings.stringForKey("userLoginCookie"), "1");
  EXPECT_TRUE(settings.boolForKey("userLoginStatus"));
  EXPECT_FALSE(settings.hasValue("userUID")) << "the login screen stores the union id itself";
  EXPECT_EQ(QVSecureSettings::stringForKey("kUshareToken"), kToken);
  EXPECT_FALSE(settings.hasValue("kUshareToken"));
}

TEST_F(VNKUserAPIManagerTest, ARefusedIdentityLoginAlsoForgetsTheIdentityButKeepsTheToken) {
  storeEarlierLogin();
  VNKUserAPIManager::ushareLoginAutoLogin(true, "QQ", "n", "u", "i", kToken, onSuccess(), onFail());
  EXPECT_FALSE(spinnerShown());
  answer(refusalAnswer("授权失败"));
  EXPECT_EQ(toasts(), (std::vector<std::string>{"授权失败"}));
  expectLoggedOut(true);
}

TEST_F(VNKUserAPIManagerTest, VersionCheckFillsTheVisitorCookiesAndTheRegistrationSettings) {
  bool isUpdate = true;
  std::string updateConnect, updateUrl;
  VNKUserAPIManager::checkUpdateisAuto(
      false,
      [&](bool update, const std::string& text, const std::string& url) {
        isUpdate = update;
        updateConnect = text;
        updateUrl = url;
        calls.succeeded();
      },
      onFail());
  EXPECT_TRUE(spinnerShown());
  answer(
      {{"status", "success"},
       {"data",
        {{"cookies",
          {{{"name", "a"}, {"value", "1"}}, {{"name", "b"}, {"value", 2}}, {{"name", "c"}, {"value", "3"}}}},
         {"agreement", "http://portal/agreement/"},
         {"isUpdate", "YES"},
         {"updateUrl", "http://portal/download/"},
         {"updateConnect", "not here"},
         {"baseInfo", {{"quickName", "qv"}, {"authentication", "yes"}, {"updateConnect", "新版本"}}}}}});
  auto& model = VNKUserLoginModel::shareVNKUserLogin();
  EXPECT_EQ(calls.successes, 1);
  EXPECT_EQ(model.configCookies(), (VNKUserLoginModel::Cookies{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
  EXPECT_EQ(model.usernamePre(), "qv");
  EXPECT_EQ(model.agreement(), "http://portal/agreement/");
  EXPECT_TRUE(model.isOpenIDAuthentication());
  EXPECT_FALSE(isUpdate) << "only a lower-case \"yes\" counts";
  EXPECT_EQ(updateConnect, "新版本");
  EXPECT_EQ(updateUrl, "http://portal/download/");
  EXPECT_FALSE(spinnerShown());
}

TEST_F(VNKUserAPIManagerTest, VersionCheckTakesMissingTextsAsNullText) {
  bool isUpdate = false;
  std::string updateConnect, updateUrl;
  VNKUserAPIManager::checkUpdateisAuto(
      true,
      [&](bool update, const std::string& text, const std::string& url) {
        isUpdate = update;
        updateConnect = text;
        updateUrl = url;
      },
      onFail());
  answer({{"status", "success"}, {"data", {{"isUpdate", "yes"}}}});
  auto& model = VNKUserLoginModel::shareVNKUserLogin();
  EXPECT_TRUE(isUpdate);
  EXPECT_EQ(model.usernamePre(), "(null)");
  EXPECT_EQ(updateConnect, "(null)");
  EXPECT_EQ(updateUrl, "(null)");
  EXPECT_TRUE(model.configCookies().empty());
  EXPECT_FALSE(model.isOpenIDAuthentication());
}

TEST_F(VNKUserAPIManagerTest, ASilentVersionCheckWithoutNetworkShowsNothingAndLeavesOneVisitorCookie) {
  VNKUserLoginModel::shareVNKUserLogin().setConfigCookies({{"x", "y"}, {"z", "w"}});
  VNKUserAPIManager::checkUpdateisAuto(true, nullptr, onFail());
  EXPECT_FALSE(spinnerShown());
  fail(platform::url_error::kNotConnectedToInternet);
  EXPECT_TRUE(toasts().empty());
  EXPECT_EQ(calls.failures, 1);
  EXPECT_EQ(VNKUserLoginModel::shareVNKUserLogin().configCookies(),
            (VNKUserLoginModel::Cookies{{"qv_apiType", "app"}}));
}

TEST_F(VNKUserAPIManagerTest, AVersionCheckThatIsNotSilentToastsItsFailureAndARefusalKeepsTheCookies) {
  VNKUserLoginModel::shareVNKUserLogin().setConfigCookies({{"x", "y"}});
  VNKUserAPIManager::checkUpdateisAuto(false, nullptr, onFail());
  answer(refusalAnswer("拒绝"));
  EXPECT_EQ(VNKUserLoginModel::shareVNKUserLogin().configCookies(), (VNKUserLoginModel::Cookies{{"x", "y"}}));
  VNKUserAPIManager::checkUpdateisAuto(false, nullptr, onFail());
  fail(platform::url_error::kTimedOut);
  EXPECT_EQ(toasts(), (std::vector<std::string>{"拒绝", "连接服务器超时,请检查网络!"}));
  EXPECT_FALSE(spinnerShown());
  EXPECT_EQ(calls.failures, 2);
}

TEST_F(VNKUserAPIManagerTest, ASilentVersionCheckAnsweredWithoutJsonShowsOnlyThePostsToast) {
  VNKUserAPIManager::checkUpdateisAuto(true, nullptr, onFail());
  answerRaw("<html>");
  EXPECT_EQ(toasts(), (std::vector<std::string>{"参数有误,服务器返回为空"}));
  EXPECT_EQ(calls.failures, 1);
}

TEST_F(VNKUserAPIManagerTest, ActionsMayStartFromTheCallbackThreadOfAnotherAction) {
  // The registration screens start their login from the registration's success block.
  transport->setResponder([](const platform::URLRequest& request) {
    return platform::ScriptedReply::body(request.url.find("ac=register") != std::string::npos
                                             ? json{{"status", "success"}}.dump()
                                             : loginAnswer().dump());
  });
  VNKUserAPIManager::fetchUserRegisherWithName(
      "alice", kPassword, "", "", "account",
      [this] {
        VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, "alice", kPassword, onSuccess(), onFail());
      },
      onFail());
  ASSERT_TRUE(loop.runUntil([&] { return calls.total() > 0; }));
  EXPECT_EQ(calls.successes, 1);
  EXPECT_TRUE(VNKUserLoginModel::shareVNKUserLogin().isLogin());
}
