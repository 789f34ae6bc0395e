#include "AccountScreenTest.h"
#include "client/Class/Login/C/VNKLoginScreenRegistration.h"
#include "client/Class/Login/C/VNKRegisterViewController.h"
#include "client/Class/Login/C/VNKUserForgetPswViewController.h"
#include "client/Class/Login/C/VNKUserLoginViewController.h"
#include "client/Class/Login/C/VNKUserPhoneRegisterViewController.h"
#include "client/Class/Login/V/VNKAccountStyle.h"
#include "client/Class/My/C/QVLoginScreenFactory.h"

using platform::ui::Rect;

namespace {

constexpr char kTimeoutTip[] = "连接服务器超时,请检查网络!";

nlohmann::json loginConfiguration(std::vector<std::string> types) {
  nlohmann::json login = nlohmann::json::array();
  for (const auto& type : types) login.push_back({{"type", type}, {"name", type}, {"appid", "app"}});
  return {{"agreement", "http://127.0.0.1:8780/agreement"}, {"login", login}};
}

nlohmann::json loginCookies() {
  return {{"cookies", {{{"name", "qv_uid"}, {"value", "42"}}, {{"name", "qv_token"}, {"value", "t0k"}}}}};
}

class LoginScreenTest : public AccountScreenTest {
 protected:
  // A login screen opened by a web page, with the configuration request answered by `types`.
  std::shared_ptr<VNKUserLoginViewController> open(std::vector<std::string> types = {"account"},
                                                   bool fromWebView = true) {
    auto screen =
        VNKUserLoginViewController::initWithURL("http://127.0.0.1:8780/games/1?ac=login", fromWebView);
    show(screen);
    if (pendingRequests() > 0) answerSuccess(loginConfiguration(std::move(types)));
    return screen;
  }
  void typeCredentials(const std::shared_ptr<VNKUserLoginViewController>& screen, const std::string& name,
                       const std::string& password) {
    ASSERT_TRUE(driver.typeInto(screen->userNameTFd(), name));
    ASSERT_TRUE(driver.typeInto(screen->pswTFd(), password));
  }
};

}  // namespace

TEST_F(LoginScreenTest, FormFromItsInterfaceFileStyledAndFilledWithTheStoredCredentials) {
  settings->setString(kUserName, "player1");
  ASSERT_TRUE(QVSecureSettings::setString(kUserPsw, "secret99"));
  auto screen = open();
  ASSERT_FALSE(screen->interfaceLoadError()) << screen->interfaceLoadError()->description;
  EXPECT_EQ(screen->title(), "登录");
  EXPECT_EQ(screen->topViewCons()->constant(), 164);
  EXPECT_EQ(screen->userNameTFd()->text(), "player1");
  EXPECT_EQ(screen->pswTFd()->text(), "secret99");
  EXPECT_TRUE(screen->pswTFd()->isSecureTextEntry());
  EXPECT_FALSE(screen->userNameTFd()->isSecureTextEntry());
  screen->view()->layoutIfNeeded();
  for (const auto& field : {screen->userNameTFd(), screen->pswTFd()}) {
    EXPECT_EQ(field->returnKeyType(), platform::ui::ReturnKeyType::Next);
    EXPECT_EQ(field->clearButtonMode(), platform::ui::TextFieldViewMode::WhileEditing);
    ASSERT_NE(field->leftView(), nullptr);
    // The icon is centred on the field's 45 points and the text starts right of it.
    EXPECT_EQ(field->leftView()->frame(), Rect(0, 7.5, 35, 30));
    EXPECT_EQ(field->textRect().x(), 35);
  }
  EXPECT_EQ(screen->loginBtn()->backgroundColor(), VNKAccountStyle::kThemeColor);
  EXPECT_EQ(screen->registerBtn()->titleColorForState(platform::ui::ControlState::Normal),
            VNKAccountStyle::kThemeColor);
  // The header under the bar: 100 points, the icon a 60-point square in its middle.
  auto header = screen->userHeaderV();
  EXPECT_EQ(header->frame(), Rect(0, 64, 375, 100));
  header->layoutIfNeeded();
  EXPECT_EQ(header->headerImgV()->frame(), Rect(157.5, 20, 60, 60));
  // The secure field never shows its text, not even in a dump.
  EXPECT_EQ(driver.dump().find("secret99"), std::string::npos);
}

TEST_F(LoginScreenTest, NotchedPhoneMovesFormAndHeaderDown) {
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::notchedPhone());
  auto screen = open();
  EXPECT_EQ(screen->topViewCons()->constant(), 188);
  EXPECT_EQ(screen->userHeaderV()->frame().y(), 88);
}

TEST_F(LoginScreenTest, ChecksStopAtTheFirstFailureAndSendNothing) {
  struct Case {
    std::string name;
    std::string password;
    std::vector<std::string> tips;
    bool focusOnName;
  };
  const Case cases[] = {
      {"", "secret99", {}, true},
      {"(null)", "secret99", {}, true},
      {"<null>", "", {}, true},
      {"player", "12345", {"密码不得少于6位!"}, false},
      {"player", "", {"密码不得少于6位!"}, false},
  };
  auto screen = open();
  const size_t before = apiRequests().size();
  for (const auto& c : cases) {
    platform::ui::WindowHud::shared().reset();
    screen->userNameTFd()->setText(c.name);
    screen->pswTFd()->setText(c.password);
    ASSERT_TRUE(driver.tap(screen->loginBtn()));
    loop.drain();
    EXPECT_EQ(toasts(), c.tips) << c.name << "/" << c.password;
    EXPECT_EQ(firstResponder(), c.focusOnName
                                    ? std::static_pointer_cast<platform::ui::Responder>(screen->userNameTFd())
                                    : std::static_pointer_cast<platform::ui::Responder>(screen->pswTFd()));
  }
  EXPECT_EQ(apiRequests().size(), before);
}

TEST_F(LoginScreenTest, LoginSucceedsIntoANewTabBarWithTheLoginCookies) {
  auto screen = open();
  platform::LogCapture log;
  typeCredentials(screen, "player", "pass word");
  ASSERT_TRUE(driver.tap(screen->loginBtn()));
  ASSERT_EQ(pendingRequests(), 1u);
  const auto request = apiRequests().back();
  EXPECT_EQ(request.ac, "login");
  EXPECT_EQ(request.fields["userInfo"],
            (nlohmann::json{{"userName", "player"}, {"password", "pass word"}, {"regType", "account"}}));
  EXPECT_EQ(firstResponder(), nullptr);
  answerSuccess(loginCookies());
  EXPECT_TRUE(onNewTabBar());
  EXPECT_EQ(model.cookies().size(), 2u);
  EXPECT_EQ(settings->stringForKey(kUserLoginCookie), "1");
  EXPECT_FALSE(log.contains("pass word"));
}

TEST_F(LoginScreenTest, RefusedOrUnreachableLoginLeavesTheScreenAsTyped) {
  for (bool refused : {true, false}) {
    platform::ui::WindowHud::shared().reset();
    auto screen = open();
    typeCredentials(screen, "player", "secret99");
    ASSERT_TRUE(driver.tap(screen->loginBtn()));
    if (refused) {
      answerRefusal("密码错误");
    } else {
      answerNetworkFailure();
    }
    EXPECT_EQ(toasts(), std::vector<std::string>{refused ? "密码错误" : kTimeoutTip});
    EXPECT_FALSE(onNewTabBar());
    EXPECT_EQ(navigation()->topViewController(), screen);
    EXPECT_EQ(screen->userNameTFd()->text(), "player");
    EXPECT_EQ(screen->pswTFd()->text(), "secret99");
    EXPECT_FALSE(spinnerShown());
  }
}

TEST_F(LoginScreenTest, ReturnKeyMovesOnAndNeverSubmits) {
  auto screen = open();
  const size_t before = apiRequests().size();
  typeCredentials(screen, "player", "secret99");
  ASSERT_TRUE(driver.typeInto(screen->userNameTFd(), ""));
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), screen->pswTFd());
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), nullptr);
  loop.drain();
  EXPECT_EQ(apiRequests().size(), before);
}

TEST_F(LoginScreenTest, RowOfOtherLoginsFollowsTheConfiguration) {
  struct Case {
    std::vector<std::string> types;
    bool registerShown;
    std::vector<double> xs;  // quick, QQ, WeChat among the shown ones, in row order
    double rowWidth;
  };
  const Case cases[] = {
      {{}, false, {}, 0},
      {{"weixin"}, false, {0}, 65},
      {{"phone"}, true, {}, 0},
      {{"weixin", "qq", "try", "account"}, true, {0, 75, 150}, 215},
      {{"qq", "try"}, false, {0, 75}, 140},
  };
  for (const auto& c : cases) {
    model.setIsConfig(false);
    auto screen = open(c.types);
    loop.drain();
    SCOPED_TRACE(c.types.size());
    EXPECT_EQ(!screen->registerBtn()->isHidden(), c.registerShown);
    ASSERT_EQ(screen->otherLoginArr().size(), c.xs.size());
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_EQ(screen->otherLoginArr()[i]->frame(), Rect(c.xs[i], 0, 65, 80));
      EXPECT_FALSE(screen->otherLoginArr()[i]->isHidden());
    }
    auto row = screen->otherLoginRow();
    ASSERT_NE(row, nullptr);
    screen->view()->layoutIfNeeded();
    const auto bounds = screen->view()->bounds();
    EXPECT_EQ(row->frame(), Rect((bounds.width() - c.rowWidth) / 2, bounds.height() - 100, c.rowWidth, 80));
  }
}

TEST_F(LoginScreenTest, OtherLoginButtonsShowImageAboveTitleInTheirOrder) {
  auto screen = open({"weixin", "try", "qq"});
  const std::pair<std::shared_ptr<platform::ui::Button>, std::string> buttons[] = {
      {screen->quickRegisterBtn(), "快捷"}, {screen->qqLoginBtn(), "QQ"}, {screen->weChatLoginBtn(), "微信"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(screen->otherLoginArr()[i], buttons[i].first);
    EXPECT_EQ(buttons[i].first->currentTitle(), buttons[i].second);
    EXPECT_NE(buttons[i].first->currentImage(), nullptr);
    EXPECT_EQ(buttons[i].first->currentTitleColor(), platform::ui::Color::black());
    // The three stand level: images and 12-point titles at the same heights in their 65 x 80 buttons.
    EXPECT_EQ(buttons[i].first->imageView()->frame(), buttons[0].first->imageView()->frame());
    EXPECT_EQ(buttons[i].first->titleLabel()->frame().y(), buttons[0].first->titleLabel()->frame().y());
    EXPECT_EQ(buttons[i].first->titleLabel()->font(), platform::ui::Font::systemFont(12));
  }
}

TEST_F(LoginScreenTest, ConfigurationIsAskedOncePerProcessAndItsFailureLeavesNoRow) {
  model.setIsConfig(false);
  auto first = VNKUserLoginViewController::initWithURL("", false);
  show(first);
  ASSERT_EQ(apiRequests().size(), 1u);
  EXPECT_EQ(apiRequests()[0].ac, "version");
  answerNetworkFailure();
  EXPECT_EQ(first->otherLoginRow(), nullptr);
  EXPECT_FALSE(first->registerBtn()->isHidden());

  auto second = open({"try"});
  EXPECT_EQ(apiRequests().size(), 2u);
  EXPECT_EQ(second->otherLoginArr().size(), 1u);
  auto third = VNKUserLoginViewController::initWithURL("", false);
  show(third);
  EXPECT_EQ(apiRequests().size(), 2u);
  EXPECT_EQ(third->otherLoginArr().size(), 1u);
}

TEST_F(LoginScreenTest, ScreenClosedBeforeTheConfigurationAnswerIsLeftAlone) {
  std::weak_ptr<VNKUserLoginViewController> weak;
  {
    auto screen = VNKUserLoginViewController::initWithURL("", false);
    weak = screen;
    show(screen);
  }
  window()->setRootViewController(nullptr);
  loop.drain();
  EXPECT_TRUE(weak.expired());
  answerSuccess(loginConfiguration({"qq"}));
  EXPECT_TRUE(model.qq());
}

TEST_F(LoginScreenTest, StoredLoginStatusLogsInAgainWithoutTheRow) {
  struct Case {
    std::string name;
    bool uid;
    bool nameAndPassword;
    std::string expectedRegType;  // empty: no request
  };
  const Case cases[] = {
      {"identity even with a password", true, true, "QQ"},
      {"account", false, true, "account"},
      {"nothing complete", false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings->setBool(kUserLoginStatus, true);
    settings->removeObjectForKey(kUserUID);
    if (c.uid) {
      settings->setString(kUserUID, "union-1");
      settings->setString(kUshareOP, "QQ");
      settings->setString(kUserLogo, "http://img/1.png");
      ASSERT_TRUE(QVSecureSettings::setString(kUshareToken, "tok-1"));
    }
    if (c.nameAndPassword) {
      settings->setString(kUserName, "player");
      ASSERT_TRUE(QVSecureSettings::setString(kUserPsw, "secret99"));
    } else {
      settings->removeObjectForKey(kUserName);
      QVSecureSettings::removeObjectForKey(kUserPsw);
    }
    const size_t before = apiRequests().size();
    auto screen = VNKUserLoginViewController::initWithURL("", false);
    show(screen);
    EXPECT_EQ(screen->otherLoginRow(), nullptr);
    if (c.expectedRegType.empty()) {
      EXPECT_EQ(apiRequests().size(), before);
      EXPECT_FALSE(settings->boolForKey(kUserLoginStatus));
      continue;
    }
    ASSERT_EQ(apiRequests().size(), before + 1);
    const auto request = apiRequests().back();
    EXPECT_EQ(request.ac, "login");
    EXPECT_EQ(request.fields["userInfo"]["regType"], c.expectedRegType);
    if (c.uid) {
      EXPECT_EQ(request.fields["userInfo"]["openId"], "union-1");
      EXPECT_EQ(request.fields["userInfo"]["userName"], "tok-1");
    }
    answerSuccess(loginCookies());
    EXPECT_TRUE(onNewTabBar());
  }
}

TEST_F(LoginScreenTest, FailedSilentLoginKeepsTheFormWithoutRow) {
  settings->setBool(kUserLoginStatus, true);
  settings->setString(kUserName, "player");
  ASSERT_TRUE(QVSecureSettings::setString(kUserPsw, "secret99"));
  auto screen = VNKUserLoginViewController::initWithURL("", false);
  show(screen);
  answerRefusal("账号已冻结");
  EXPECT_EQ(navigation()->topViewController(), screen);
  EXPECT_EQ(screen->otherLoginRow(), nullptr);
  EXPECT_EQ(toasts(), std::vector<std::string>{"账号已冻结"});
}

TEST_F(LoginScreenTest, QQSignInLogsInWithTheEncodedAvatarAndStoresTheUnionId) {
  auto screen = open({"qq", "weixin"});
  platform::LogCapture log;
  ASSERT_TRUE(driver.tap(screen->qqLoginBtn()));
  loop.drain();
  EXPECT_TRUE(spinnerShown());
  ASSERT_EQ(share->pendingProfileRequests().size(), 1u);
  EXPECT_EQ(share->pendingProfileRequests().front(), 4);
  share->answerProfile({4, "小明", "union-qq", "http://q.example/a.png?s=1&t=2", "qq-secret-token"});
  loop.drain();
  ASSERT_EQ(pendingRequests(), 1u);
  const auto info = apiRequests().back().fields["userInfo"];
  EXPECT_EQ(info["regType"], "QQ");
  EXPECT_EQ(info["nickName"], "小明");
  EXPECT_EQ(info["openId"], "union-qq");
  EXPECT_EQ(info["unionId"], "union-qq");
  EXPECT_EQ(info["avatar"], "http%3A%2F%2Fq.example%2Fa.png%3Fs%3D1%26t%3D2");
  EXPECT_EQ(info["userName"], "qq-secret-token");
  answerSuccess(loginCookies());
  EXPECT_EQ(settings->stringForKey(kUserUID), "union-qq");
  EXPECT_TRUE(onNewTabBar());
  EXPECT_FALSE(log.contains("qq-secret-token"));
}

TEST_F(LoginScreenTest, ASignInWhoseTokenTheSecureStoreDoesNotTakeStoresNoUnionId) {
  ASSERT_TRUE(QVSecureSettings::setString(kUshareToken, "earlier-token"));
  secure->refuseWrites(true);
  auto screen = open({"qq"});
  ASSERT_TRUE(driver.tap(screen->qqLoginBtn()));
  share->answerProfile({4, "小明", "union-qq", "http://q/a.png", "qq-token"});
  loop.drain();
  answerSuccess(loginCookies());
  EXPECT_TRUE(onNewTabBar());
  EXPECT_FALSE(settings->hasValue(kUserUID)) << "the union id would go with the earlier token";
}

TEST_F(LoginScreenTest, WeChatSignInPassesTheAvatarUnchanged) {
  auto screen = open({"weixin"});
  ASSERT_TRUE(driver.tap(screen->weChatLoginBtn()));
  ASSERT_EQ(share->pendingProfileRequests().size(), 1u);
  EXPECT_EQ(share->pendingProfileRequests().front(), 1);
  share->answerProfile({1, "Wei", "union-wx", "http://w.example/a.png?s=1&t=2", "wx-token"});
  loop.drain();
  const auto info = apiRequests().back().fields["userInfo"];
  EXPECT_EQ(info["regType"], "weixin");
  EXPECT_EQ(info["avatar"], "http://w.example/a.png?s=1&t=2");
}

TEST_F(LoginScreenTest, CancelledOrRefusedSignInHidesTheSpinner) {
  auto screen = open({"qq"});
  const size_t before = apiRequests().size();
  ASSERT_TRUE(driver.tap(screen->qqLoginBtn()));
  share->failProfile("cancelled");
  loop.drain();
  EXPECT_FALSE(spinnerShown());
  EXPECT_TRUE(toasts().empty());
  EXPECT_EQ(apiRequests().size(), before);

  ASSERT_TRUE(driver.tap(screen->qqLoginBtn()));
  share->answerProfile({4, "小明", "union-qq", "http://q/a.png", "qq-token"});
  loop.drain();
  answerRefusal("登录失败");
  EXPECT_FALSE(spinnerShown());
  EXPECT_FALSE(onNewTabBar());
  EXPECT_FALSE(settings->hasValue(kUserUID));

  ASSERT_TRUE(driver.tap(screen->qqLoginBtn()));
  share->answerProfile({4, "小明", "union-qq", "http://q/a.png", "qq-token"});
  loop.drain();
  answerNetworkFailure();
  EXPECT_FALSE(spinnerShown());
  EXPECT_FALSE(onNewTabBar());
  EXPECT_FALSE(settings->hasValue(kUserUID));
  EXPECT_EQ(toasts(), (std::vector<std::string>{"登录失败", kTimeoutTip}));
}

TEST_F(LoginScreenTest, BackItemOnlyWhenAWebPageAskedAndItResetsTheTabBar) {
  auto plain = open({}, false);
  const auto& plainItems = plain->navigationItem().leftBarButtonItems();
  ASSERT_EQ(plainItems.size(), 1u);
  EXPECT_EQ(plainItems[0]->kind(), platform::ui::BarButtonItem::Kind::CustomView);

  auto screen = open({}, true);
  EXPECT_EQ(model.url(), "http://127.0.0.1:8780/games/1?ac=login");
  const auto& items = screen->navigationItem().leftBarButtonItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->kind(), platform::ui::BarButtonItem::Kind::FixedSpace);
  EXPECT_EQ(items[0]->width(), -10);
  ASSERT_TRUE(driver.tapBarItem(items[1]));
  loop.drain();
  EXPECT_TRUE(onNewTabBar());
  EXPECT_EQ(model.url(), "http://127.0.0.1:8780/games/1?ac=login");
}

TEST_F(LoginScreenTest, LinksPushTheOtherAccountScreens) {
  struct Case {
    std::vector<std::string> types;
    std::string button;
    std::function<bool(const std::shared_ptr<platform::ui::ViewController>&)> expected;
  };
  auto registerOfType = [](long type) {
    return [type](const std::shared_ptr<platform::ui::ViewController>& top) {
      auto r = std::dynamic_pointer_cast<VNKRegisterViewController>(top);
      return r && r->type() == type;
    };
  };
  const Case cases[] = {
      {{"phone", "account"},
       "registerBtn",
       [](const auto& top) {
         return std::dynamic_pointer_cast<VNKUserPhoneRegisterViewController>(top) != nullptr;
       }},
      {{"account"}, "registerBtn", registerOfType(0)},
      {{"try"}, "快捷", registerOfType(1)},
      {{},
       "忘记密码?",
       [](const auto& top) {
         return std::dynamic_pointer_cast<VNKUserForgetPswViewController>(top) != nullptr;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    model.setIsConfig(false);
    open(c.types);
    ASSERT_TRUE(driver.tap(c.button));
    loop.drain();
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    EXPECT_TRUE(c.expected(navigation()->topViewController()));
  }
}

TEST_F(LoginScreenTest, PortalPagesOpenThisLoginScreenOnceRegistered) {
  VNKRegisterLoginScreen();
  QVLoginScreenFactory::showLoginScreen("http://127.0.0.1:8780/my/");
  loop.drain();
  auto root = std::dynamic_pointer_cast<QVRootNavigationController>(window()->rootViewController());
  ASSERT_NE(root, nullptr);
  auto screen = std::dynamic_pointer_cast<VNKUserLoginViewController>(root->topViewController());
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->isFromWebView());
  EXPECT_EQ(model.url(), "http://127.0.0.1:8780/my/");
  QVLoginScreenFactory::setMaker({});
}

TEST_F(LoginScreenTest, EveryShippedAccountInterfaceFileLoads) {
  const std::map<std::string, std::function<std::shared_ptr<platform::ui::ViewController>()>> screens{
      {"VNKUserLoginViewController", [] { return VNKUserLoginViewController::initWithURL("", false); }},
      {"VNKUserForgetPswViewController", [] { return std::make_shared<VNKUserForgetPswViewController>(); }},
  };
  for (const auto& [name, make] : screens) {
    SCOPED_TRACE(name);
    const auto names = platform::ui::InterfaceFile::shippedNames();
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    auto screen = make();
    screen->loadViewIfNeeded();
    EXPECT_FALSE(screen->interfaceLoadError()) << screen->interfaceLoadError()->description;
  }
}

TEST_F(LoginScreenTest, BackInTheForegroundTheSpinnerGoes) {
  auto screen = open({"qq"});
  ASSERT_TRUE(driver.tap(screen->qqLoginBtn()));
  loop.drain();
  ASSERT_TRUE(spinnerShown());
  auto& application = platform::ui::Application::shared();
  application.enterBackground();
  application.enterForeground();
  loop.drain();
  EXPECT_FALSE(spinnerShown());

  // A released screen no longer listens.
  std::weak_ptr<VNKUserLoginViewController> weak = screen;
  screen.reset();
  window()->setRootViewController(nullptr);
  loop.drain();
  ASSERT_TRUE(weak.expired());
  platform::ui::WindowHud::shared().showSpinner("加载中...", true);
  application.enterBackground();
  application.enterForeground();
  loop.drain();
  EXPECT_TRUE(spinnerShown());
}
