#include "AccountScreenTest.h"
#include "client/Class/Login/C/VNKUserForgetPswViewController.h"
#include "client/Class/Login/V/VNKAccountStyle.h"

using namespace std::chrono_literals;

namespace {

class ForgetPswScreenTest : public AccountScreenTest {
 protected:
  std::shared_ptr<VNKUserForgetPswViewController> open() {
    auto screen = std::make_shared<VNKUserForgetPswViewController>();
    pushOverLogin(screen, false);
    return screen;
  }
  void fill(const std::shared_ptr<VNKUserForgetPswViewController>& screen, const std::string& phone,
            const std::string& code, const std::string& password, const std::string& confirmation) {
    screen->phoneTFd()->setText(phone);
    screen->codeTFd()->setText(code);
    screen->passwordTextField()->setText(password);
    screen->affirmPasswordTextField()->setText(confirmation);
  }
};

}  // namespace

TEST_F(ForgetPswScreenTest, FormFromItsInterfaceFileStyled) {
  auto screen = open();
  ASSERT_FALSE(screen->interfaceLoadError()) << screen->interfaceLoadError()->description;
  EXPECT_EQ(screen->title(), "忘记密码");
  EXPECT_EQ(screen->topViewCons()->constant(), 164);
  EXPECT_EQ(screen->userHeaderV()->frame(), platform::ui::Rect(0, 64, 375, 100));
  EXPECT_TRUE(screen->passwordTextField()->isSecureTextEntry());
  EXPECT_TRUE(screen->affirmPasswordTextField()->isSecureTextEntry());
  EXPECT_FALSE(screen->phoneTFd()->isSecureTextEntry());
  for (const auto& field : {screen->phoneTFd(), screen->codeTFd(), screen->passwordTextField(),
                            screen->affirmPasswordTextField()}) {
    EXPECT_NE(field->leftView(), nullptr);
  }
  for (const auto& button : {screen->codeBtn(), screen->nextBtn()}) {
    EXPECT_EQ(button->backgroundColor(), VNKAccountStyle::kThemeColor);
    EXPECT_EQ(button->cornerRadius(), 5);
  }
}

TEST_F(ForgetPswScreenTest, ChecksInScreenOrder) {
  struct Case {
    std::string phone, code, password, confirmation;
    int focus;  // 0 phone, 1 code, 2 password, 3 confirmation
    std::vector<std::string> tips;
  };
  const Case cases[] = {
      {"(null)", "1234", "123456", "123456", 0, {}},
      {"13800000000", "", "123456", "123456", 1, {}},
      {"13800000000", "1234", "12345", "54321", 2, {"密码不得少于6位!"}},
      {"13800000000", "1234", "123456", "123457", 3, {"两次输入的密码不一致!"}},
  };
  auto screen = open();
  const std::shared_ptr<platform::ui::Responder> fields[] = {
      screen->phoneTFd(), screen->codeTFd(), screen->passwordTextField(), screen->affirmPasswordTextField()};
  for (const auto& c : cases) {
    platform::ui::WindowHud::shared().reset();
    fill(screen, c.phone, c.code, c.password, c.confirmation);
    ASSERT_TRUE(driver.tap(screen->nextBtn()));
    loop.drain();
    EXPECT_EQ(firstResponder(), fields[c.focus]) << c.phone << "/" << c.password;
    EXPECT_EQ(toasts(), c.tips);
  }
  EXPECT_EQ(pendingRequests(), 0u);
}

TEST_F(ForgetPswScreenTest, CodeStartsTheCountdownAndTheResetGoesBackToTheLoginScreen) {
  auto screen = open();
  screen->phoneTFd()->setText(" 138 0000 0000 ");
  ASSERT_TRUE(driver.tap(screen->codeBtn()));
  ASSERT_EQ(pendingRequests(), 1u);
  EXPECT_EQ(apiRequests().back().ac, "captcha");
  EXPECT_EQ(apiRequests().back().fields["info"]["contact"], " 138 0000 0000 ");
  EXPECT_EQ(apiRequests().back().fields["info"]["codeType"], "lostPasswd");
  answerSuccess();
  EXPECT_EQ(toasts(), std::vector<std::string>{"ok"});
  loop.drain();
  expectCodeCountdown(screen->codeBtn());
  EXPECT_EQ(pendingRequests(), 0u);

  fill(screen, "13800000000", "4321", "newpass1", "newpass1");
  ASSERT_TRUE(driver.tap(screen->nextBtn()));
  EXPECT_EQ(apiRequests().back().ac, "forget");
  EXPECT_EQ(apiRequests().back().fields["info"], (nlohmann::json{{"op", "reset"},
                                                                 {"type", "phone"},
                                                                 {"contact", "13800000000"},
                                                                 {"telArea", "86"},
                                                                 {"code", "4321"},
                                                                 {"password", "newpass1"}}));
  answerSuccess();
  EXPECT_EQ(navigation()->topViewController(), login);
  // Nothing of the new password is kept.
  EXPECT_FALSE(QVSecureSettings::hasValue(kUserPsw));
  EXPECT_FALSE(onNewTabBar());
}

TEST_F(ForgetPswScreenTest, RefusedOrUnreachableRequestsLeaveTheScreen) {
  auto screen = open();
  screen->phoneTFd()->setText("13800000000");
  ASSERT_TRUE(driver.tap(screen->codeBtn()));
  answerRefusal("手机号未绑定");
  EXPECT_EQ(screen->codeBtn()->currentTitle(), "发送验证码");
  EXPECT_TRUE(driver.tap(screen->codeBtn()));
  answerNetworkFailure();
  fill(screen, "13800000000", "1234", "newpass1", "newpass1");
  ASSERT_TRUE(driver.tap(screen->nextBtn()));
  answerRefusal("验证码错误");
  EXPECT_EQ(toasts(), (std::vector<std::string>{"手机号未绑定", "连接服务器超时,请检查网络!", "验证码错误"}));
  EXPECT_EQ(navigation()->topViewController(), screen);
  EXPECT_EQ(screen->codeTFd()->text(), "1234");
}

TEST_F(ForgetPswScreenTest, ReturnKeyChain) {
  auto screen = open();
  ASSERT_TRUE(driver.typeInto(screen->phoneTFd(), "1"));
  const std::shared_ptr<platform::ui::Responder> expected[] = {screen->codeTFd(), screen->passwordTextField(),
                                                               screen->affirmPasswordTextField(), nullptr};
  for (const auto& next : expected) {
    ASSERT_TRUE(driver.pressReturn());
    EXPECT_EQ(firstResponder(), next);
  }
  EXPECT_EQ(pendingRequests(), 0u);
}

TEST_F(ForgetPswScreenTest, ScreenClosedWhileTheCodeIsRequestedIsLeftAlone) {
  auto screen = open();
  screen->phoneTFd()->setText("13800000000");
  ASSERT_TRUE(driver.tap(screen->codeBtn()));
  std::weak_ptr<VNKUserForgetPswViewController> weak = screen;
  navigation()->popViewController(false);
  loop.drain();
  screen.reset();
  EXPECT_TRUE(weak.expired());
  answerSuccess();
  driver.advance(2s);
}
