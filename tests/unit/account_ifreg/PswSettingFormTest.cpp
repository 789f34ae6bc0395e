#include "AccountScreenTest.h"
#include "client/Class/Login/C/VNKUserPswSettingViewController.h"
#include "client/Class/Login/V/VNKAccountStyle.h"

namespace {

class PswSettingFormTest : public AccountScreenTest {
 protected:
  std::shared_ptr<VNKUserPswSettingViewController> open() {
    auto screen = VNKUserPswSettingViewController::initWithPhone("13800000000");
    pushOverLogin(screen, false);
    return screen;
  }
};

}  // namespace

TEST_F(PswSettingFormTest, FormFromItsInterfaceFileStyled) {
  auto screen = open();
  ASSERT_FALSE(screen->interfaceLoadError()) << screen->interfaceLoadError()->description;
  EXPECT_EQ(screen->title(), "密码重置");
  EXPECT_EQ(screen->phone(), "13800000000");
  EXPECT_EQ(screen->topViewCons()->constant(), 164);
  EXPECT_EQ(screen->userHeaderV()->frame(), platform::ui::Rect(0, 64, 375, 100));
  EXPECT_EQ(screen->userHeaderV()->superview(), screen->view());
  for (const auto& field : {screen->pswTFd(), screen->againPswTFd()}) {
    EXPECT_TRUE(field->isSecureTextEntry());
    EXPECT_NE(field->leftView(), nullptr);
  }
  EXPECT_EQ(screen->saveBtn()->backgroundColor(), VNKAccountStyle::kThemeColor);
  EXPECT_EQ(screen->saveBtn()->cornerRadius(), 5);
  ASSERT_TRUE(driver.typeInto(screen->pswTFd(), "hidden77"));
  EXPECT_EQ(driver.dump().find("hidden77"), std::string::npos);
}

TEST_F(PswSettingFormTest, NotchedPhoneMovesFormAndHeaderDown) {
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::notchedPhone());
  auto screen = open();
  EXPECT_EQ(screen->topViewCons()->constant(), 188);
  EXPECT_EQ(screen->userHeaderV()->frame().y(), 88);
}

TEST_F(PswSettingFormTest, SaveChecksAndThenOnlyEndsEditing) {
  struct Case {
    std::string password, confirmation;
    int focus;  // 0 password, 1 confirmation, -1 none
    std::vector<std::string> tips;
  };
  const Case cases[] = {
      {"", "", 0, {"密码不得少于6位!"}},
      {"12345", "54321", 0, {"密码不得少于6位!"}},
      {"123456", "1234567", 1, {"两次输入的密码不一致!"}},
      {"123456", "123456", -1, {}},
      {"a very long password of thirty", "a very long password of thirty", -1, {}},
  };
  auto screen = open();
  const auto stored = settings->snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.password + "/" + c.confirmation);
    platform::ui::WindowHud::shared().reset();
    screen->pswTFd()->setText(c.password);
    screen->againPswTFd()->setText(c.confirmation);
    ASSERT_TRUE(screen->againPswTFd()->becomeFirstResponder());
    ASSERT_TRUE(driver.tap(screen->saveBtn()));
    loop.drain();
    const std::shared_ptr<platform::ui::Responder> fields[] = {screen->pswTFd(), screen->againPswTFd()};
    EXPECT_EQ(firstResponder(), c.focus < 0 ? nullptr : fields[c.focus]);
    EXPECT_EQ(toasts(), c.tips);
  }
  EXPECT_EQ(pendingRequests(), 0u);
  EXPECT_FALSE(spinnerShown());
  EXPECT_EQ(navigation()->topViewController(), screen);
  EXPECT_FALSE(QVSecureSettings::hasValue(kUserPsw));
  EXPECT_EQ(settings->snapshot(), stored);
}

TEST_F(PswSettingFormTest, ReturnKeyChain) {
  auto screen = open();
  ASSERT_TRUE(screen->pswTFd()->becomeFirstResponder());
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), screen->againPswTFd());
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(firstResponder(), nullptr);
  EXPECT_EQ(pendingRequests(), 0u);
}
