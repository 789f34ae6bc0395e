#include "AccountScreenTest.h"
#include "client/Class/Login/C/VNKUserRegisterViewController.h"
#include "client/Class/Login/V/VNKAccountStyle.h"

using platform::ui::ControlState;

namespace {

class UserRegisterFormTest : public AccountScreenTest {
 protected:
  // The screen of `type` pushed onto a login screen and the screen that opened it.
  std::shared_ptr<VNKUserRegisterViewController> open(long type) {
    auto screen = std::make_shared<VNKUserRegisterViewController>();
    screen->setType(type);
    pushOverLogin(screen, true);
    return screen;
  }
  void fill(const std::shared_ptr<VNKUserRegisterViewController>& screen, const std::string& name,
            const std::string& password, const std::string& confirmation) {
    screen->userNameTFd()->setText(name);
    screen->pswTFd()->setText(password);
    screen->againPswTFd()->setText(confirmation);
  }
  void answerQuickAccount(const std::string& name, const std::string& password) {
    answer({{"status", 1}, {"message", "ok"}, {"username", name}, {"password", password}});
  }
};

constexpr long kAccount = VNKUserRegisterViewController::kAccountType;
constexpr long kQuick = VNKUserRegisterViewController::kQuickType;

}  // namespace

TEST_F(UserRegisterFormTest, AccountFormFromItsInterfaceFileStyled) {
  // Phone registration off: the link shows all the same.
  model.setPhone(false);
  auto screen = open(kAccount);
  ASSERT_FALSE(screen->interfaceLoadError()) << screen->interfaceLoadError()->description;
  EXPECT_EQ(screen->title(), "普通注册");
  EXPECT_EQ(screen->topViewCons()->constant(), 164);
  EXPECT_EQ(screen->userHeaderV()->frame(), platform::ui::Rect(0, 64, 375, 100));
  EXPECT_EQ(screen->userHeaderV()->superview(), screen->view());
  EXPECT_FALSE(screen->userNameTFd()->isSecureTextEntry());
  EXPECT_TRUE(screen->pswTFd()->isSecureTextEntry());
  EXPECT_TRUE(screen->againPswTFd()->isSecureTextEntry());
  for (const auto& field : {screen->userNameTFd(), screen->pswTFd(), screen->againPswTFd()}) {
    EXPECT_NE(field->leftView(), nullptr);
    EXPECT_EQ(field->returnKeyType(), platform::ui::ReturnKeyType::Next);
    EXPECT_EQ(field->clearButtonMode(), platform::ui::TextFieldViewMode::WhileEditing);
    EXPECT_FALSE(field->isHidden());
  }
  EXPECT_EQ(screen->registerBtn()->backgroundColor(), VNKAccountStyle::kThemeColor);
  EXPECT_EQ(screen->registerBtn()->cornerRadius(), 5);
  for (const auto& link : {screen->returnLoginBtn(), screen->phoneRegisterBtn()}) {
    EXPECT_EQ(link->titleColorForState(ControlState::Normal), VNKAccountStyle::kThemeColor);
  }
  EXPECT_FALSE(screen->phoneRegisterBtn()->isHidden());
  EXPECT_FALSE(screen->marginImgView()->isHidden());
  EXPECT_FALSE(screen->agreementBtn()->isHidden());
  const auto agreement = screen->agreementBtn()->attributedTitleForState(ControlState::Normal);
  ASSERT_TRUE(agreement);
  EXPECT_EQ(agreement->string(), "注册即默认同意<<用户协议>>");
  EXPECT_EQ(agreement->colorAt(0), platform::ui::Color::lightGray());
  EXPECT_EQ(agreement->colorAt(6), platform::ui::Color::lightGray());
  EXPECT_EQ(agreement->colorAt(7), VNKAccountStyle::kThemeColor);
  EXPECT_EQ(agreement->colorAt(14), VNKAccountStyle::kThemeColor);
  // The account type asks the server for nothing when it loads.
  EXPECT_EQ(pendingRequests(), 0u);
}

TEST_F(UserRegisterFormTest, NotchedPhoneMovesFormAndHeaderDown) {
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::notchedPhone());
  auto screen = open(kAccount);
  EXPECT_EQ(screen->topViewCons()->constant(), 188);
  EXPECT_EQ(screen->userHeaderV()->frame().y(), 88);
}

TEST_F(UserRegisterFormTest, ChecksInScreenOrder) {
  struct Case {
    long type;
    std::string name, password, confirmation;
    int focus;  // 0 name, 1 password, 2 confirmation
    std::vector<std::string> tips;
  };
  const Case cases[] = {
      {kAccount, "", "123456", "123456", 0, {}},
      {kAccount, "<null>", "12345", "54321", 0, {}},
      // The length comes before the confirmation; six UTF-16 units are enough, as typed.
      {kAccount, "player", "12345", "54321", 1, {"密码不得少于6位!"}},
      {kAccount, "player", "密码密码密", "密码密码密", 1, {"密码不得少于6位!"}},
      {kAccount, "player", "123456", "123457", 2, {"两次输入的密码不一致!"}},
      {kAccount, "player", " 12345", "12345", 2, {"两次输入的密码不一致!"}},
      {kQuick, "(null)", "123456", "", 0, {}},
      {kQuick, "player", "12345", "", 1, {"密码不得少于6位!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + "/" + c.password + "/" + c.confirmation);
    auto screen = open(c.type);
    while (pendingRequests() > 0) answerRefusal("busy");
    platform::ui::WindowHud::shared().reset();
    const size_t before = apiRequests().size();
    fill(screen, c.name, c.password, c.confirmation);
    ASSERT_TRUE(driver.tap(screen->registerBtn()));
    loop.drain();
    const std::shared_ptr<platform::ui::Responder> fields[] = {screen->userNameTFd(), screen->pswTFd(),
                                                               screen->againPswTFd()};
    EXPECT_EQ(firstResponder(), fields[c.focus]);
    EXPECT_EQ(toasts(), c.tips);
    EXPECT_EQ(apiRequests().size(), before);
  }
}

TEST_F(UserRegisterFormTest, RegistrationSendsNoIdentityNorTypeThenLogsInAndResetsTheTabBar) {
  struct Case {
    long type;
    bool identity;
    std::string confirmation;
  };
  // The server asking for identity changes nothing; the quick type checks no confirmation, though it is
  // in the form.
  const Case cases[] = {
      {kAccount, false, "secret 99"}, {kAccount, true, "secret 99"}, {kQuick, true, "other"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    model.setIsOpenIDAuthentication(c.identity);
    auto screen = open(c.type);
    if (c.type == kQuick) answerQuickAccount("qv1001", "778899");
    fill(screen, "player", "secret 99", c.confirmation);
    const size_t before = apiRequests().size();
    ASSERT_TRUE(driver.tap(screen->registerBtn()));
    ASSERT_EQ(apiRequests().size(), before + 1);
    EXPECT_EQ(apiRequests().back().ac, "register");
    EXPECT_EQ(apiRequests().back().fields["userInfo"], (nlohmann::json{{"userName", "player"},
                                                                       {"password", "secret 99"},
                                                                       {"regType", ""},
                                                                       {"idCard", ""},
                                                                       {"realName", ""}}));
    answerSuccess();
    ASSERT_EQ(apiRequests().size(), before + 2);
    EXPECT_EQ(apiRequests().back().ac, "login");
    EXPECT_EQ(apiRequests().back().fields["userInfo"]["userName"], "player");
    EXPECT_EQ(apiRequests().back().fields["userInfo"]["password"], "secret 99");
    EXPECT_FALSE(onNewTabBar());
    answerSuccess({{"cookies", nlohmann::json::array()}});
    EXPECT_TRUE(onNewTabBar());
  }
}

TEST_F(UserRegisterFormTest, TheLoginReadsTheFieldsWhenTheRegistrationAnswers) {
  auto screen = open(kAccount);
  fill(screen, "player", "secret 99", "secret 99");
  ASSERT_TRUE(driver.tap(screen->registerBtn()));
  screen->userNameTFd()->setText("player2");
  screen->pswTFd()->setText("secret 100");
  answerSuccess();
  EXPECT_EQ(apiRequests().back().ac, "login");
  EXPECT_EQ(apiRequests().back().fields["userInfo"]["userName"], "player2");
  EXPECT_EQ(apiRequests().back().fields["userInfo"]["password"], "secret 100");
}

TEST_F(UserRegisterFormTest, RefusedOrUnreachableRequestsLeaveTheScreen) {
  for (bool loginFails : {false, true}) {
    for (bool unreachable : {false, true}) {
      SCOPED_TRACE(std::string(loginFails ? "login " : "registration ") +
                   (unreachable ? "unreachable" : "refused"));
      auto screen = open(kAccount);
      fill(screen, "player", "secret 99", "secret 99");
      const size_t before = apiRequests().size();
      ASSERT_TRUE(driver.tap(screen->registerBtn()));
      if (loginFails) answerSuccess();
      unreachable ? answerNetworkFailure() : answerRefusal("该用户名已被注册");
      loop.drain();
      EXPECT_EQ(apiRequests().size(), before + (loginFails ? 2 : 1));
      EXPECT_EQ(pendingRequests(), 0u);
      EXPECT_EQ(navigation()->topViewController(), screen);
      EXPECT_EQ(screen->userNameTFd()->text(), "player");
      EXPECT_EQ(screen->pswTFd()->text(), "secret 99");
      EXPECT_FALSE(onNewTabBar());
    }
  }
}

TEST_F(UserRegisterFormTest, ScreenGoneBeforeTheRegistrationAnswersLogsNobodyIn) {
  auto screen = open(kAccount);
  fill(screen, "player", "secret 99", "secret 99");
  ASSERT_TRUE(driver.tap(screen->registerBtn()));
  std::weak_ptr<VNKUserRegisterViewController> weak = screen;
  screen.reset();
  navigation()->popToRootViewController(false);
  loop.drain();
  ASSERT_TRUE(weak.expired());
  const size_t before = apiRequests().size();
  answerSuccess();
  EXPECT_EQ(apiRequests().size(), before);
  EXPECT_FALSE(onNewTabBar());
}

TEST_F(UserRegisterFormTest, QuickTypeAsksForAProposedAccountAndShowsIt) {
  auto screen = open(kQuick);
  EXPECT_EQ(screen->title(), "快捷注册");
  ASSERT_EQ(pendingRequests(), 1u);
  EXPECT_EQ(apiRequests().back().ac, "quickRegister");
  EXPECT_EQ(apiRequests().back().fields["num"], "1");
  EXPECT_TRUE(screen->againPswTFd()->isHidden());
  EXPECT_TRUE(screen->marginImgView()->isHidden());
  EXPECT_TRUE(screen->phoneRegisterBtn()->isHidden());
  EXPECT_FALSE(screen->returnLoginBtn()->isHidden());
  // The proposed password is shown; the hidden confirmation still masks.
  EXPECT_FALSE(screen->pswTFd()->isSecureTextEntry());
  EXPECT_TRUE(screen->againPswTFd()->isSecureTextEntry());

  // What the user typed meanwhile gives way to the proposal.
  screen->userNameTFd()->setText("typed");
  answerQuickAccount("qv1001", "778899");
  EXPECT_EQ(screen->userNameTFd()->text(), "qv1001");
  EXPECT_EQ(screen->pswTFd()->text(), "778899");
  EXPECT_NE(driver.dump().find("778899"), std::string::npos);
  // Appearing again asks nothing more.
  auto other = std::make_shared<platform::ui::ViewController>();
  navigation()->pushViewController(other, false);
  navigation()->popViewController(false);
  loop.drain();
  EXPECT_EQ(screen->title(), "快捷注册");
  EXPECT_EQ(pendingRequests(), 0u);
}

TEST_F(UserRegisterFormTest, QuickTypeWithoutAProposalKeepsTheFormAsTheFileGivesIt) {
  for (int failure = 0; failure < 3; ++failure) {
    SCOPED_TRACE(failure);
    auto screen = open(kQuick);
    if (failure == 0) answerRefusal("系统繁忙");
    if (failure == 1) answerNetworkFailure();
    // A success without the entries: no "(null)" in the fields, above all not as a password that passes.
    if (failure == 2) answer({{"status", 1}, {"message", "ok"}});
    EXPECT_EQ(screen->userNameTFd()->text(), "");
    EXPECT_EQ(screen->pswTFd()->text(), "");
    platform::ui::WindowHud::shared().reset();
    ASSERT_TRUE(driver.tap(screen->registerBtn()));
    loop.drain();
    EXPECT_EQ(firstResponder(), screen->userNameTFd());
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(pendingRequests(), 0u);
  }
}

TEST_F(UserRegisterFormTest, QuickScreenGoneBeforeTheProposalFillsNothing) {
  auto screen = open(kQuick);
  std::weak_ptr<VNKUserRegisterViewController> weak = screen;
  auto name = screen->userNameTFd();
  screen.reset();
  navigation()->popToRootViewController(false);
  loop.drain();
  ASSERT_TRUE(weak.expired());
  answerQuickAccount("qv1001", "778899");
  EXPECT_EQ(name->text(), "");
}

TEST_F(UserRegisterFormTest, ReturnKeyChain) {
  for (long type : {kAccount, kQuick}) {
    SCOPED_TRACE(type);
    auto screen = open(type);
    ASSERT_TRUE(screen->userNameTFd()->becomeFirstResponder());
    ASSERT_TRUE(driver.pressReturn());
    EXPECT_EQ(firstResponder(), screen->pswTFd());
    // Also in the quick type, where the confirmation is hidden.
    ASSERT_TRUE(driver.pressReturn());
    EXPECT_EQ(firstResponder(), screen->againPswTFd());
    ASSERT_TRUE(driver.pressReturn());
    EXPECT_EQ(firstResponder(), nullptr);
    EXPECT_EQ(pendingRequests(), type == kQuick ? 1u : 0u);
  }
}

TEST_F(UserRegisterFormTest, ShortScreenHidesTheAgreementForGood) {
  for (double height : {480.0, 568.0}) {
    SCOPED_TRACE(height);
    auto profile = platform::DeviceProfile::standardPhone();
    profile.screenHeight = height;
    platform::DeviceProfile::setCurrent(profile);
    auto screen = open(kAccount);
    EXPECT_EQ(screen->agreementBtn()->isHidden(), height == 480);
    navigation()->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
    navigation()->popViewController(false);
    loop.drain();
    EXPECT_EQ(screen->agreementBtn()->isHidden(), height == 480);
  }
}

TEST_F(UserRegisterFormTest, LinksGoBackToTheLoginOrOneLevelAndOpenTheAgreement) {
  auto screen = open(kAccount);
  ASSERT_TRUE(driver.tap(screen->phoneRegisterBtn()));
  loop.drain();
  EXPECT_EQ(navigation()->topViewController(), opener);

  screen = open(kAccount);
  ASSERT_TRUE(driver.tap(screen->returnLoginBtn()));
  loop.drain();
  EXPECT_EQ(navigation()->topViewController(), login);

  model.setAgreement("http://127.0.0.1:8780/agreement.html");
  screen = open(kAccount);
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
