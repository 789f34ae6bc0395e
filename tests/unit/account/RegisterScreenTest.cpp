#include "AccountScreenTest.h"
#include "client/Class/Login/C/VNKRegisterViewController.h"
#include "client/Class/Login/V/VNKAccountStyle.h"

using platform::ui::Rect;

namespace {

class RegisterScreenTest : public AccountScreenTest {
 protected:
  // The registration pushed onto a login screen, as the login screen's links do.
  std::shared_ptr<VNKRegisterViewController> open(long type) {
    auto screen = VNKRegisterViewController::initWithType(type);
    pushOntoLoginScreen(screen);
    return screen;
  }
  void fill(const std::shared_ptr<VNKRegisterViewController>& screen, const std::string& name,
            const std::string& password, const std::string& confirmation) {
    screen->userNameTextField()->setText(name);
    screen->passwordTextField()->setText(password);
    screen->affirmPasswordTextField()->setText(confirmation);
  }
  std::shared_ptr<platform::ui::Responder> responder(const std::shared_ptr<platform::ui::TextField>& field) {
    return field;
  }
};

}  // namespace

TEST_F(RegisterScreenTest, AccountFormGeometry) {
  struct Case {
    bool identity;
    std::vector<double> fieldYs;
    double registerY, linksY, agreementY, contentHeight;
  };
  const Case cases[] = {
      {false, {100, 155, 210}, 275, 330, 460, 510},
      {true, {100, 155, 210, 265, 320}, 385, 440, 570, 620},
  };
  for (const auto& c : cases) {
    model.setIsOpenIDAuthentication(c.identity);
    auto screen = open(VNKRegisterViewController::kAccountType);
    EXPECT_EQ(screen->title(), "普通注册");
    auto scroll = screen->contentScrollerView();
    EXPECT_EQ(scroll->frame(), Rect(0, 64, 375, 667 - 64));
    EXPECT_EQ(screen->userHeaderView()->frame(), Rect(0, 0, 375, 100));
    std::vector<std::shared_ptr<platform::ui::TextField>> fields = {
        screen->userNameTextField(), screen->passwordTextField(), screen->affirmPasswordTextField()};
    if (c.identity) {
      fields.push_back(screen->IDNameTextField());
      fields.push_back(screen->IDCardTextField());
    }
    for (size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i]->superview(), scroll);
      EXPECT_EQ(fields[i]->frame(), Rect(10, c.fieldYs[i], 355, 45)) << i;
    }
    EXPECT_EQ(screen->IDNameTextField()->superview() != nullptr, c.identity);
    EXPECT_EQ(screen->registerBtn()->frame(), Rect(10, c.registerY, 355, 35));
    EXPECT_EQ(screen->loginBtn()->frame(), Rect(10, c.linksY, 125, 30));
    EXPECT_EQ(screen->phoneRegisterBtn()->frame(), Rect(300, c.linksY, 65, 30));
    EXPECT_EQ(screen->agreementBtn()->frame(), Rect(10, c.agreementY, 355, 30));
    EXPECT_EQ(scroll->contentSize().height, c.contentHeight);
  }
}

TEST_F(RegisterScreenTest, FieldsButtonsAndMasking) {
  auto screen = open(VNKRegisterViewController::kAccountType);
  struct Field {
    std::shared_ptr<platform::ui::TextField> field;
    std::string placeholder;
    bool secure;
  };
  const Field fields[] = {
      {screen->userNameTextField(), "请输入用户名", false},
      {screen->passwordTextField(), "请输入6-15位字母或数字密码", true},
      {screen->affirmPasswordTextField(), "请再次输入密码", true},
      {screen->IDNameTextField(), "请输入您的真实姓名", false},
      {screen->IDCardTextField(), "请输入您的身份证号", false},
  };
  for (const auto& f : fields) {
    EXPECT_EQ(f.field->placeholder(), f.placeholder);
    EXPECT_EQ(f.field->isSecureTextEntry(), f.secure) << f.placeholder;
    EXPECT_EQ(f.field->borderStyle(), platform::ui::TextBorderStyle::None);
    EXPECT_EQ(f.field->returnKeyType(), platform::ui::ReturnKeyType::Next);
    EXPECT_NE(f.field->leftView(), nullptr);
  }
  EXPECT_EQ(screen->IDCardTextField()->keyboardType(), platform::ui::KeyboardType::NumbersAndPunctuation);
  // The underline: from 30 points in to the right edge, 1 point high, 1 point below the field.
  auto field = screen->passwordTextField();
  ASSERT_FALSE(field->subviews().empty());
  field->layoutIfNeeded();
  auto line = field->subviews().back();
  EXPECT_EQ(line->frame(), Rect(30, 45, 325, 1));
  EXPECT_EQ(line->backgroundColor(), platform::ui::Color::rgb(170, 170, 170));
  // The icon centred on the field's height, the text right of it and never left of the underline.
  EXPECT_EQ(field->leftView()->frame(), Rect(0, 7.5, 35, 30));
  EXPECT_EQ(field->textRect().x(), 35);
  EXPECT_GE(field->textRect().x(), line->frame().x());
  // The agreement title: seven grey characters, then the link in the theme colour.
  auto title = screen->agreementBtn()->currentAttributedTitle();
  ASSERT_TRUE(title.has_value());
  EXPECT_EQ(title->string(), "注册即默认同意<<用户协议>>");
  EXPECT_EQ(title->colorAt(6), platform::ui::Color::lightGray());
  EXPECT_EQ(title->colorAt(7), VNKAccountStyle::kThemeColor);
  EXPECT_EQ(title->colorAt(14), VNKAccountStyle::kThemeColor);
  EXPECT_EQ(screen->registerBtn()->currentTitle(), "注册");
  EXPECT_EQ(screen->registerBtn()->backgroundColor(), VNKAccountStyle::kThemeColor);
  EXPECT_EQ(screen->loginBtn()->currentTitle(), "已有账号?立即登录");
}

TEST_F(RegisterScreenTest, PhoneLinkFollowsThePhoneFlagInTheAccountTypeOnly) {
  for (bool phone : {false, true}) {
    model.setPhone(phone);
    EXPECT_EQ(open(VNKRegisterViewController::kAccountType)->phoneRegisterBtn()->isHidden(), !phone);
    EXPECT_TRUE(open(VNKRegisterViewController::kQuickType)->phoneRegisterBtn()->isHidden());
  }
}

TEST_F(RegisterScreenTest, QuickRegistrationProposesAnAccount) {
  struct Case {
    std::string prefix;
    std::string shown;
  };
  const Case cases[] = {{"qv_", "qv_"}, {"", ""}, {"(null)", ""}};
  for (const auto& c : cases) {
    model.setUsernamePre(c.prefix);
    auto screen = open(VNKRegisterViewController::kQuickType);
    EXPECT_EQ(screen->title(), "快捷注册");
    EXPECT_EQ(screen->userNameTextField()->text(), c.shown) << c.prefix;
    const auto password = screen->passwordTextField()->text();
    EXPECT_EQ(password.size(), 6u);
    EXPECT_EQ(password.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_FALSE(screen->passwordTextField()->isSecureTextEntry());
    EXPECT_TRUE(screen->affirmPasswordTextField()->isHidden());
    // The hidden confirmation keeps its place above the register button.
    EXPECT_EQ(screen->registerBtn()->frame().y(), 275);
  }
}

TEST_F(RegisterScreenTest, ChecksInScreenOrder) {
  struct Case {
    std::string name, password, confirmation, realName, idCard;
    bool identity;
    int focus;  // 0 name, 1 password, 2 confirmation, 3 real name, 4 ID card
    std::vector<std::string> tips;
  };
  const Case cases[] = {
      {"", "123", "x", "", "", false, 0, {}},
      {"<null>", "123456", "123456", "", "", false, 0, {}},
      {"player", "12345", "other", "", "", false, 1, {"密码不得少于6位!"}},
      {"player", "123456", "1234567", "", "", false, 2, {"两次输入的密码不一致!"}},
      {"player", "123456", "123456", "", "", true, 3, {}},
      {"player", "123456", "123456", "张三", "(null)", true, 4, {}},
  };
  for (const auto& c : cases) {
    model.setIsOpenIDAuthentication(c.identity);
    auto screen = open(VNKRegisterViewController::kAccountType);
    platform::ui::WindowHud::shared().reset();
    fill(screen, c.name, c.password, c.confirmation);
    screen->IDNameTextField()->setText(c.realName);
    screen->IDCardTextField()->setText(c.idCard);
    const size_t before = apiRequests().size();
    ASSERT_TRUE(driver.tap(screen->registerBtn()));
    loop.drain();
    const std::shared_ptr<platform::ui::TextField> order[] = {
        screen->userNameTextField(), screen->passwordTextField(), screen->affirmPasswordTextField(),
        screen->IDNameTextField(), screen->IDCardTextField()};
    EXPECT_EQ(firstResponder(), responder(order[c.focus])) << c.name << "/" << c.password;
    EXPECT_EQ(toasts(), c.tips);
    EXPECT_EQ(apiRequests().size(), before);
  }
}

TEST_F(RegisterScreenTest, RegistrationThenLoginEndsInANewTabBar) {
  struct Case {
    long type;
    bool identity;
    nlohmann::json userInfo;
  };
  const Case cases[] = {
      {VNKRegisterViewController::kAccountType,
       false,
       {{"userName", "player"},
        {"password", "secret 99"},
        {"regType", "account"},
        {"idCard", ""},
        {"realName", ""}}},
      {VNKRegisterViewController::kAccountType,
       true,
       {{"userName", "player"},
        {"password", "secret 99"},
        {"regType", "account"},
        {"idCard", "11010119900307123X"},
        {"realName", "张三"}}},
      // The quick registration sends no identity, and checks no confirmation, whatever the server asks.
      {VNKRegisterViewController::kQuickType,
       true,
       {{"userName", "player"},
        {"password", "secret 99"},
        {"regType", "try"},
        {"idCard", ""},
        {"realName", ""}}},
  };
  for (const auto& c : cases) {
    model.setIsOpenIDAuthentication(c.identity);
    auto screen = open(c.type);
    fill(screen, "player", "secret 99", c.type == VNKRegisterViewController::kAccountType ? "secret 99" : "");
    screen->IDNameTextField()->setText("张三");
    screen->IDCardTextField()->setText("11010119900307123X");
    const size_t before = apiRequests().size();
    ASSERT_TRUE(driver.tap(screen->registerBtn()));
    ASSERT_EQ(apiRequests().size(), before + 1);
    EXPECT_EQ(apiRequests().back().ac, "register");
    EXPECT_EQ(apiRequests().back().fields["userInfo"], c.userInfo);
    // What the user types after the tap does not change the login that follows.
    screen->userNameTextField()->setText("someone else");
    answerSuccess();
    ASSERT_EQ(apiRequests().size(), before + 2);
    EXPECT_EQ(apiRequests().back().ac, "login");
    EXPECT_EQ(apiRequests().back().fields["userInfo"]["userName"], "player");
    EXPECT_EQ(apiRequests().back().fields["userInfo"]["password"], "secret 99");
    answerSuccess({{"cookies", {{{"name", "qv_uid"}, {"value", "7"}}}}});
    EXPECT_TRUE(onNewTabBar());
  }
}

TEST_F(RegisterScreenTest, RefusedOrFailedStepsLeaveTheScreenAsTyped) {
  struct Case {
    bool registrationFails;
    bool networkFailure;
    std::vector<std::string> tips;
    size_t requests;
  };
  const Case cases[] = {
      {true, false, {"用户名已存在"}, 1},
      {true, true, {"连接服务器超时,请检查网络!"}, 1},
      {false, false, {"用户名已存在"}, 2},
      {false, true, {"连接服务器超时,请检查网络!"}, 2},
  };
  for (const auto& c : cases) {
    auto screen = open(VNKRegisterViewController::kAccountType);
    platform::ui::WindowHud::shared().reset();
    fill(screen, "player", "secret99", "secret99");
    const size_t before = apiRequests().size();
    ASSERT_TRUE(driver.tap(screen->registerBtn()));
    if (!c.registrationFails) answerSuccess();
    if (c.networkFailure) {
      answerNetworkFailure();
    } else {
      answerRefusal("用户名已存在");
    }
    EXPECT_EQ(apiRequests().size(), before + c.requests);
    EXPECT_EQ(toasts(), c.tips);
    EXPECT_FALSE(onNewTabBar());
    EXPECT_EQ(navigation()->topViewController(), screen);
    EXPECT_EQ(screen->userNameTextField()->text(), "player");
    EXPECT_EQ(screen->passwordTextField()->text(), "secret99");
  }
}

TEST_F(RegisterScreenTest, ScreenGoneBeforeTheAnswerStartsNoLogin) {
  auto screen = open(VNKRegisterViewController::kAccountType);
  fill(screen, "player", "secret99", "secret99");
  ASSERT_TRUE(driver.tap(screen->registerBtn()));
  const size_t sent = apiRequests().size();
  navigation()->popViewController(false);
  loop.drain();
  std::weak_ptr<VNKRegisterViewController> weak = screen;
  screen.reset();
  EXPECT_TRUE(weak.expired());
  answerSuccess();
  EXPECT_EQ(apiRequests().size(), sent);
}

TEST_F(RegisterScreenTest, ReturnKeyChain) {
  model.setIsOpenIDAuthentication(true);
  auto screen = open(VNKRegisterViewController::kAccountType);
  ASSERT_TRUE(driver.typeInto(screen->userNameTextField(), "p"));
  const std::shared_ptr<platform::ui::Responder> expected[] = {screen->passwordTextField(),
                                                               screen->affirmPasswordTextField(), nullptr};
  for (const auto& next : expected) {
    ASSERT_TRUE(driver.pressReturn());
    EXPECT_EQ(firstResponder(), next);
  }
  ASSERT_TRUE(driver.typeInto(screen->IDNameTextField(), "张"));
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), responder(screen->IDCardTextField()));
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), nullptr);
  loop.drain();
  EXPECT_EQ(pendingRequests(), 0u);

  // In the quick registration the password field hands over to the hidden confirmation.
  auto quick = open(VNKRegisterViewController::kQuickType);
  ASSERT_TRUE(driver.typeInto(quick->passwordTextField(), ""));
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), responder(quick->affirmPasswordTextField()));
}

TEST_F(RegisterScreenTest, LinksGoBack) {
  model.setPhone(true);
  auto screen = open(VNKRegisterViewController::kAccountType);
  ASSERT_TRUE(driver.tap(screen->loginBtn()));
  loop.drain();
  EXPECT_EQ(navigation()->viewControllers().size(), 1u);

  auto again = open(VNKRegisterViewController::kAccountType);
  navigation()->pushViewController(VNKRegisterViewController::initWithType(0), false);
  loop.drain();
  auto top = std::dynamic_pointer_cast<VNKRegisterViewController>(navigation()->topViewController());
  ASSERT_TRUE(driver.tap(top->phoneRegisterBtn()));
  loop.drain();
  EXPECT_EQ(navigation()->topViewController(), again);
}

TEST_F(RegisterScreenTest, NotchedPhonePutsTheFormBelowTheTallerBar) {
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::notchedPhone());
  auto screen = open(VNKRegisterViewController::kAccountType);
  const auto bounds = screen->view()->bounds();
  EXPECT_EQ(screen->contentScrollerView()->frame(), Rect(0, 88, bounds.width(), bounds.height() - 88));
  EXPECT_EQ(screen->userHeaderView()->frame(), Rect(0, 0, bounds.width(), 100));
}
