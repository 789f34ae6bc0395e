#include "AccountScreenTest.h"
#include "client/Class/Login/C/VNKPhoneRegisterViewController.h"
#include "client/Class/Login/C/VNKRegisterViewController.h"
#include "client/Class/Login/V/VNKAccountStyle.h"

using namespace std::chrono_literals;
using platform::ui::ControlState;

namespace {

class PhoneRegisterFormTest : public AccountScreenTest {
 protected:
  // The screen pushed onto a login screen over one more screen, the one that opened it.
  std::shared_ptr<VNKPhoneRegisterViewController> open() {
    auto screen = std::make_shared<VNKPhoneRegisterViewController>();
    pushOverLogin(screen, true);
    return screen;
  }
  void fill(const std::shared_ptr<VNKPhoneRegisterViewController>& screen, const std::string& phone,
            const std::string& code, const std::string& password, const std::string& confirmation) {
    screen->phoneTFd()->setText(phone);
    screen->codeTFd()->setText(code);
    screen->pswTFd()->setText(password);
    screen->againPswTFd()->setText(confirmation);
  }
};

}  // namespace

TEST_F(PhoneRegisterFormTest, FormFromItsInterfaceFileStyled) {
  auto screen = open();
  ASSERT_FALSE(screen->interfaceLoadError()) << screen->interfaceLoadError()->description;
  EXPECT_EQ(screen->title(), "手机注册");
  EXPECT_EQ(screen->topViewCons()->constant(), 164);
  EXPECT_EQ(screen->userHeaderV()->frame(), platform::ui::Rect(0, 64, 375, 100));
  EXPECT_EQ(screen->userHeaderV()->superview(), screen->view());
  EXPECT_FALSE(screen->phoneTFd()->isSecureTextEntry());
  EXPECT_FALSE(screen->codeTFd()->isSecureTextEntry());
  EXPECT_TRUE(screen->pswTFd()->isSecureTextEntry());
  EXPECT_TRUE(screen->againPswTFd()->isSecureTextEntry());
  for (const auto& field : {screen->phoneTFd(), screen->codeTFd(), screen->pswTFd(), screen->againPswTFd()}) {
    EXPECT_NE(field->leftView(), nullptr);
    EXPECT_EQ(field->returnKeyType(), platform::ui::ReturnKeyType::Next);
    EXPECT_EQ(field->clearButtonMode(), platform::ui::TextFieldViewMode::WhileEditing);
  }
  for (const auto& button : {screen->registerBtn(), screen->codeBtn()}) {
    EXPECT_EQ(button->backgroundColor(), VNKAccountStyle::kThemeColor);
    EXPECT_EQ(button->cornerRadius(), 5);
  }
  for (const auto& link : {screen->returnLoginBtn(), screen->normalBtn()}) {
    EXPECT_EQ(link->titleColorForState(ControlState::Normal), VNKAccountStyle::kThemeColor);
  }
  const auto agreement = screen->agreementBtn()->attributedTitleForState(ControlState::Normal);
  ASSERT_TRUE(agreement);
  EXPECT_EQ(agreement->string(), "注册即默认同意<<用户协议>>");
  EXPECT_EQ(agreement->colorAt(6), platform::ui::Color::lightGray());
  EXPECT_EQ(agreement->colorAt(7), VNKAccountStyle::kThemeColor);
  EXPECT_FALSE(screen->agreementBtn()->isHidden());
  ASSERT_TRUE(driver.typeInto(screen->againPswTFd(), "hidden77"));
  EXPECT_EQ(driver.dump().find("hidden77"), std::string::npos);
}

TEST_F(PhoneRegisterFormTest, NotchedPhoneMovesFormAndHeaderDown) {
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::notchedPhone());
  auto screen = open();
  EXPECT_EQ(screen->topViewCons()->constant(), 188);
  EXPECT_EQ(screen->userHeaderV()->frame().y(), 88);
}

TEST_F(PhoneRegisterFormTest, ChecksInScreenOrder) {
  struct Case {
    std::string phone, code, password, confirmation;
    int focus;  // 0 phone, 1 code, 2 password, 3 confirmation
    std::vector<std::string> tips;
  };
  const Case cases[] = {
      {"", "", "12345", "x", 0, {}},
      {"(null)", "1234", "123456", "123456", 0, {}},
      {"13800000000", "<null>", "123456", "123456", 1, {}},
      {"13800000000", "1234", "12345", "54321", 2, {"密码不得少于6位!"}},
      {"13800000000", "1234", "123456", "123456 ", 3, {"两次输入的密码不一致!"}},
  };
  // Identity asked for by the server adds no check.
  model.setIsOpenIDAuthentication(true);
  auto screen = open();
  const std::shared_ptr<platform::ui::Responder> fields[] = {screen->phoneTFd(), screen->codeTFd(),
                                                             screen->pswTFd(), screen->againPswTFd()};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phone + "/" + c.code + "/" + c.password);
    platform::ui::WindowHud::shared().reset();
    fill(screen, c.phone, c.code, c.password, c.confirmation);
    ASSERT_TRUE(driver.tap(screen->registerBtn()));
    loop.drain();
    EXPECT_EQ(firstResponder(), fields[c.focus]);
    EXPECT_EQ(toasts(), c.tips);
  }
  EXPECT_EQ(pendingRequests(), 0u);
}

TEST_F(PhoneRegisterFormTest, CodeNeedsAPhoneThenStartsTheCountdown) {
  auto screen = open();
  screen->phoneTFd()->setText("(null)");
  ASSERT_TRUE(driver.tap(screen->codeBtn()));
  EXPECT_EQ(firstResponder(), screen->phoneTFd());
  EXPECT_EQ(pendingRequests(), 0u);

  screen->phoneTFd()->setText(" 138 0000 0000 ");
  ASSERT_TRUE(driver.tap(screen->codeBtn()));
  EXPECT_EQ(firstResponder(), nullptr);
  ASSERT_EQ(pendingRequests(), 1u);
  EXPECT_EQ(apiRequests().back().ac, "captcha");
  EXPECT_EQ(apiRequests().back().fields["info"]["contact"], " 138 0000 0000 ");
  answerRefusal("发送太频繁");
  EXPECT_EQ(screen->codeBtn()->currentTitle(), "发送验证码");
  ASSERT_TRUE(driver.tap(screen->codeBtn()));
  answerSuccess();
  loop.drain();
  EXPECT_EQ(screen->codeBtn()->currentTitle(), "倒计时(59)");
  EXPECT_FALSE(driver.tap(screen->codeBtn()));
  driver.advance(59s);
  EXPECT_EQ(screen->codeBtn()->currentTitle(), "发送验证码");
}

TEST_F(PhoneRegisterFormTest, RegistrationSendsNoIdentityThenLogsInWithThePhone) {
  for (bool identity : {false, true}) {
    SCOPED_TRACE(identity);
    model.setIsOpenIDAuthentication(identity);
    auto screen = open();
    fill(screen, "13800000000", "2468", "secret 99", "secret 99");
    const size_t before = apiRequests().size();
    ASSERT_TRUE(driver.tap(screen->registerBtn()));
    ASSERT_EQ(apiRequests().size(), before + 1);
    EXPECT_EQ(apiRequests().back().ac, "register");
    EXPECT_EQ(apiRequests().back().fields["userInfo"], (nlohmann::json{{"userName", "13800000000"},
                                                                       {"password", "secret 99"},
                                                                       {"code", "2468"},
                                                                       {"telphone", "13800000000"},
                                                                       {"telArea", "86"},
                                                                       {"regType", "phone"},
                                                                       {"idCard", ""},
                                                                       {"realName", ""}}));
    // The login uses what the registration sent, whatever the fields hold by then.
    fill(screen, "13900000000", "", "other pass", "");
    answerSuccess();
    ASSERT_EQ(apiRequests().size(), before + 2);
    EXPECT_EQ(apiRequests().back().ac, "login");
    EXPECT_EQ(apiRequests().back().fields["userInfo"]["userName"], "13800000000");
    EXPECT_EQ(apiRequests().back().fields["userInfo"]["password"], "secret 99");
    EXPECT_FALSE(onNewTabBar());
    answerSuccess({{"cookies", nlohmann::json::array()}});
    EXPECT_TRUE(onNewTabBar());
  }
}

TEST_F(PhoneRegisterFormTest, RefusedOrUnreachableRequestsLeaveTheScreen) {
  for (bool loginFails : {false, true}) {
    for (bool unreachable : {false, true}) {
      SCOPED_TRACE(std::string(loginFails ? "login " : "registration ") +
                   (unreachable ? "unreachable" : "refused"));
      auto screen = open();
      fill(screen, "13800000000", "2468", "secret 99", "secret 99");
      const size_t before = apiRequests().size();
      ASSERT_TRUE(driver.tap(screen->registerBtn()));
      if (loginFails) answerSuccess();
      unreachable ? answerNetworkFailure() : answerRefusal("验证码错误");
      loop.drain();
      EXPECT_EQ(apiRequests().size(), before + (loginFails ? 2 : 1));
      EXPECT_EQ(navigation()->topViewController(), screen);
      EXPECT_EQ(screen->phoneTFd()->text(), "13800000000");
      EXPECT_FALSE(onNewTabBar());
    }
  }
}

TEST_F(PhoneRegisterFormTest, ReturnKeyChainSkipsTheCode) {
  auto screen = open();
  ASSERT_TRUE(screen->phoneTFd()->becomeFirstResponder());
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), screen->pswTFd());
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), screen->againPswTFd());
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), nullptr);
  ASSERT_TRUE(screen->codeTFd()->becomeFirstResponder());
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), screen->codeTFd());
  EXPECT_EQ(pendingRequests(), 0u);
}

TEST_F(PhoneRegisterFormTest, ShortScreenHidesTheAgreementForGood) {
  auto profile = platform::DeviceProfile::standardPhone();
  profile.screenHeight = 480;
  platform::DeviceProfile::setCurrent(profile);
  auto screen = open();
  EXPECT_TRUE(screen->agreementBtn()->isHidden());
  navigation()->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
  navigation()->popViewController(false);
  loop.drain();
  EXPECT_TRUE(screen->agreementBtn()->isHidden());
  EXPECT_EQ(screen->title(), "手机注册");
}

TEST_F(PhoneRegisterFormTest, LinksGoBackOneLevelOrOnToTheAccountRegistration) {
  auto screen = open();
  ASSERT_TRUE(driver.tap(screen->returnLoginBtn()));
  loop.drain();
  EXPECT_EQ(navigation()->topViewController(), opener);

  screen = open();
  ASSERT_TRUE(driver.tap(screen->normalBtn()));
  loop.drain();
  auto account = std::dynamic_pointer_cast<VNKRegisterViewController>(navigation()->topViewController());
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(account->type(), VNKRegisterViewController::kAccountType);

  model.setAgreement("http://127.0.0.1:8780/agreement.html");
  screen = open();
  ASSERT_TRUE(driver.tap(screen->agreementBtn()));
  loop.drain();
  auto popup = screen->loginPopupController();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isPresented());
  ASSERT_TRUE(driver.tapAt({5, 5}));
  loop.drain();
  EXPECT_FALSE(popup->isPresented());
  EXPECT_EQ(navigation()->topViewController(), screen);
}

TEST_F(PhoneRegisterFormTest, ScreenGoneBeforeTheCodeAnswersStartsNoCountdown) {
  auto screen = open();
  screen->phoneTFd()->setText("13800000000");
  ASSERT_TRUE(driver.tap(screen->codeBtn()));
  std::weak_ptr<VNKPhoneRegisterViewController> weak = screen;
  auto button = screen->codeBtn();
  screen.reset();
  navigation()->popToRootViewController(false);
  loop.drain();
  ASSERT_TRUE(weak.expired());
  answerSuccess();
  loop.drain();
  EXPECT_EQ(button->currentTitle(), "发送验证码");
}
