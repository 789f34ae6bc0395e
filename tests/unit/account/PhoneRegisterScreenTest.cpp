#include "AccountScreenTest.h"
#include "client/Class/Login/C/VNKRegisterViewController.h"
#include "client/Class/Login/C/VNKUserPhoneRegisterViewController.h"
#include "client/Class/Login/V/VNKAccountStyle.h"

using platform::ui::Rect;

namespace {

class PhoneRegisterScreenTest : public AccountScreenTest {
 protected:
  std::shared_ptr<VNKUserPhoneRegisterViewController> open() {
    auto screen = std::make_shared<VNKUserPhoneRegisterViewController>();
    pushOntoLoginScreen(screen);
    return screen;
  }
  void fill(const std::shared_ptr<VNKUserPhoneRegisterViewController>& screen, const std::string& phone,
            const std::string& code, const std::string& password, const std::string& confirmation) {
    screen->userNameTextField()->setText(phone);
    screen->codeTextField()->setText(code);
    screen->passwordTextField()->setText(password);
    screen->affirmPasswordTextField()->setText(confirmation);
  }
};

}  // namespace

TEST_F(PhoneRegisterScreenTest, FormGeometry) {
  struct Case {
    bool identity;
    std::vector<double> fieldYs;  // code, password, confirmation, identity fields
    double registerY, linksY, agreementY, contentHeight;
  };
  const Case cases[] = {
      {false, {154.5, 209.5, 264.5}, 329.5, 384.5, 514.5, 564.5},
      {true, {154.5, 209.5, 264.5, 319.5, 374.5}, 439.5, 494.5, 624.5, 674.5},
  };
  for (const auto& c : cases) {
    model.setIsOpenIDAuthentication(c.identity);
    auto screen = open();
    EXPECT_EQ(screen->title(), "手机注册");
    EXPECT_EQ(screen->codeBtn()->frame(), Rect(280, 102, 85, 40));
    EXPECT_EQ(screen->userNameTextField()->frame(), Rect(10, 99.5, 260, 45));
    std::vector<std::shared_ptr<platform::ui::TextField>> fields = {
        screen->codeTextField(), screen->passwordTextField(), screen->affirmPasswordTextField()};
    if (c.identity) {
      fields.push_back(screen->IDNameTextField());
      fields.push_back(screen->IDCardTextField());
    }
    for (size_t i = 0; i < fields.size(); ++i)
      EXPECT_EQ(fields[i]->frame(), Rect(10, c.fieldYs[i], 355, 45)) << i;
    EXPECT_EQ(screen->registerBtn()->frame(), Rect(10, c.registerY, 355, 35));
    EXPECT_EQ(screen->loginBtn()->frame(), Rect(10, c.linksY, 125, 30));
    EXPECT_EQ(screen->phoneRegisterBtn()->frame(), Rect(300, c.linksY, 65, 30));
    EXPECT_EQ(screen->agreementBtn()->frame(), Rect(10, c.agreementY, 355, 30));
    EXPECT_EQ(screen->contentScrollerView()->contentSize().height, c.contentHeight);
  }
}

TEST_F(PhoneRegisterScreenTest, FieldsAndTheAccountLink) {
  for (bool account : {false, true}) {
    model.setAccount(account);
    auto screen = open();
    EXPECT_EQ(screen->phoneRegisterBtn()->isHidden(), !account);
    EXPECT_FALSE(screen->loginBtn()->isHidden());
    EXPECT_EQ(screen->userNameTextField()->keyboardType(), platform::ui::KeyboardType::NumberPad);
    EXPECT_EQ(screen->codeTextField()->keyboardType(), platform::ui::KeyboardType::NumberPad);
    EXPECT_TRUE(screen->passwordTextField()->isSecureTextEntry());
    EXPECT_TRUE(screen->affirmPasswordTextField()->isSecureTextEntry());
    EXPECT_FALSE(screen->codeTextField()->isSecureTextEntry());
    EXPECT_EQ(screen->phoneRegisterBtn()->currentTitle(), "普通注册");
  }
}

TEST_F(PhoneRegisterScreenTest, ChecksInScreenOrder) {
  struct Case {
    std::string phone, code, password, confirmation, realName;
    bool identity;
    int focus;  // 0 phone, 1 code, 2 password, 3 confirmation, 4 real name
    std::vector<std::string> tips;
  };
  const Case cases[] = {
      {"<null>", "1234", "123456", "123456", "", false, 0, {}},
      {"13800000000", "(null)", "123456", "123456", "", false, 1, {}},
      {"13800000000", "1234", "12345", "other", "", false, 2, {"密码不得少于6位!"}},
      {"13800000000", "1234", "123456", "12345 ", "", false, 3, {"两次输入的密码不一致!"}},
      {"13800000000", "1234", "123456", "123456", "", true, 4, {}},
  };
  for (const auto& c : cases) {
    model.setIsOpenIDAuthentication(c.identity);
    auto screen = open();
    platform::ui::WindowHud::shared().reset();
    fill(screen, c.phone, c.code, c.password, c.confirmation);
    screen->IDNameTextField()->setText(c.realName);
    ASSERT_TRUE(driver.tap(screen->registerBtn()));
    loop.drain();
    const std::shared_ptr<platform::ui::Responder> order[] = {
        screen->userNameTextField(), screen->codeTextField(), screen->passwordTextField(),
        screen->affirmPasswordTextField(), screen->IDNameTextField()};
    EXPECT_EQ(firstResponder(), order[c.focus]) << c.phone << "/" << c.code << "/" << c.password;
    EXPECT_EQ(toasts(), c.tips);
    EXPECT_EQ(pendingRequests(), 0u);
  }
}

TEST_F(PhoneRegisterScreenTest, CodeCountdown) {
  auto screen = open();
  ASSERT_TRUE(driver.tap(screen->codeBtn()));
  EXPECT_EQ(firstResponder(), std::static_pointer_cast<platform::ui::Responder>(screen->userNameTextField()));
  EXPECT_EQ(pendingRequests(), 0u);

  screen->userNameTextField()->setText("13800000000");
  ASSERT_TRUE(driver.tap(screen->codeBtn()));
  ASSERT_EQ(pendingRequests(), 1u);
  EXPECT_EQ(apiRequests().back().fields["info"],
            (nlohmann::json{
                {"type", "phone"}, {"codeType", "reg"}, {"contact", "13800000000"}, {"telArea", "86"}}));
  answerSuccess();
  EXPECT_EQ(toasts(), std::vector<std::string>{"验证码已发送,请注意查收!"});
  loop.drain();
  expectCodeCountdown(screen->codeBtn());
  EXPECT_EQ(screen->codeBtn()->backgroundColor(), VNKAccountStyle::kThemeColor);
  EXPECT_TRUE(driver.tap(screen->codeBtn()));
  answerRefusal("发送太频繁");
  loop.drain();
  EXPECT_EQ(screen->codeBtn()->currentTitle(), "发送验证码");
}

TEST_F(PhoneRegisterScreenTest, RegistrationThenLoginWithThePhoneNumber) {
  for (bool identity : {false, true}) {
    model.setIsOpenIDAuthentication(identity);
    auto screen = open();
    fill(screen, "13800000000", "2468", "secret 99", "secret 99");
    screen->IDNameTextField()->setText("张三");
    screen->IDCardTextField()->setText("11010119900307123X");
    const size_t before = apiRequests().size();
    ASSERT_TRUE(driver.tap(screen->registerBtn()));
    ASSERT_EQ(apiRequests().size(), before + 1);
    EXPECT_EQ(apiRequests().back().ac, "register");
    EXPECT_EQ(apiRequests().back().fields["userInfo"],
              (nlohmann::json{{"userName", "13800000000"},
                              {"password", "secret 99"},
                              {"code", "2468"},
                              {"telphone", "13800000000"},
                              {"telArea", "86"},
                              {"regType", "phone"},
                              {"idCard", identity ? "11010119900307123X" : ""},
                              {"realName", identity ? "张三" : ""}}));
    answerSuccess();
    ASSERT_EQ(apiRequests().size(), before + 2);
    EXPECT_EQ(apiRequests().back().fields["userInfo"]["userName"], "13800000000");
    EXPECT_EQ(apiRequests().back().fields["userInfo"]["password"], "secret 99");
    answerSuccess({{"cookies", nlohmann::json::array()}});
    EXPECT_TRUE(onNewTabBar());
  }
}

TEST_F(PhoneRegisterScreenTest, RefusedOrFailedStepsLeaveTheScreenAsTyped) {
  struct Case {
    bool registrationFails;
    bool networkFailure;
  };
  const Case cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  for (const auto& c : cases) {
    auto screen = open();
    platform::ui::WindowHud::shared().reset();
    fill(screen, "13800000000", "2468", "secret99", "secret99");
    const size_t before = apiRequests().size();
    ASSERT_TRUE(driver.tap(screen->registerBtn()));
    if (!c.registrationFails) answerSuccess();
    if (c.networkFailure) {
      answerNetworkFailure();
    } else {
      answerRefusal("手机号已注册");
    }
    EXPECT_EQ(toasts(),
              std::vector<std::string>{c.networkFailure ? "连接服务器超时,请检查网络!" : "手机号已注册"});
    EXPECT_EQ(apiRequests().size(), before + (c.registrationFails ? 1 : 2));
    EXPECT_FALSE(onNewTabBar());
    EXPECT_EQ(navigation()->topViewController(), screen);
    EXPECT_EQ(screen->passwordTextField()->text(), "secret99");
  }
}

TEST_F(PhoneRegisterScreenTest, ReturnKeyChain) {
  model.setIsOpenIDAuthentication(true);
  auto screen = open();
  ASSERT_TRUE(driver.typeInto(screen->userNameTextField(), "1"));
  const std::shared_ptr<platform::ui::Responder> expected[] = {
      screen->codeTextField(), screen->passwordTextField(), screen->affirmPasswordTextField(), nullptr};
  for (const auto& next : expected) {
    ASSERT_TRUE(driver.pressReturn());
    EXPECT_EQ(firstResponder(), next);
  }
  ASSERT_TRUE(driver.typeInto(screen->IDNameTextField(), "张"));
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), std::static_pointer_cast<platform::ui::Responder>(screen->IDCardTextField()));
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), nullptr);
  EXPECT_EQ(pendingRequests(), 0u);
}

TEST_F(PhoneRegisterScreenTest, LinksToTheLoginScreenAndTheAccountRegistration) {
  model.setAccount(true);
  auto screen = open();
  ASSERT_TRUE(driver.tap(screen->phoneRegisterBtn()));
  loop.drain();
  auto account = std::dynamic_pointer_cast<VNKRegisterViewController>(navigation()->topViewController());
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->type(), VNKRegisterViewController::kAccountType);
  navigation()->popViewController(false);
  loop.drain();
  ASSERT_TRUE(driver.tap(screen->loginBtn()));
  loop.drain();
  EXPECT_EQ(navigation()->viewControllers().size(), 1u);
}
