#include "client/Class/Login/C/VNKAccountForm.h"

#include <gtest/gtest.h>

#include "platform/foundation/EventLoop.h"
#include "platform/ui/WindowHud.h"

using platform::ui::WindowHud;

namespace {

// What the checks need of a text field: its text and the focus.
struct Field {
  explicit Field(std::string t) : value(std::move(t)) {}
  std::string text() const { return value; }
  bool becomeFirstResponder() {
    ++focused;
    return true;
  }
  std::string value;
  int focused = 0;
};

std::shared_ptr<Field> field(std::string text) {
  return std::make_shared<Field>(std::move(text));
}

class AccountFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.install();
    WindowHud::shared().reset();
  }
  void TearDown() override { WindowHud::shared().reset(); }
  std::vector<std::string> toasts() {
    loop.drain();
    return WindowHud::shared().toastHistory();
  }
  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
};

}  // namespace

TEST_F(AccountFormTest, RequiredTextsThatCountAsEmpty) {
  for (const char* text : {"", "(null)", "<null>"}) {
    auto name = field(text);
    EXPECT_FALSE(VNKAccountForm().required(name).pass()) << text;
    EXPECT_EQ(name->focused, 1) << text;
  }
  for (const char* text : {" ", "null", "a"}) {
    auto name = field(text);
    EXPECT_TRUE(VNKAccountForm().required(name).pass()) << text;
    EXPECT_EQ(name->focused, 0) << text;
  }
  EXPECT_TRUE(toasts().empty());
}

TEST_F(AccountFormTest, PasswordLengthCountsUtf16CodeUnitsUntrimmed) {
  struct Case {
    const char* password;
    bool passes;
  };
  const Case cases[] = {
      {"12345", false},
      {"123456", true},
      {"     ", false},
      {"      ", true},
      {"密码密码密", false},
      {"密码密码密码", true},
      {"😀😀1", false} /* 5 units */,
      {"😀😀😀", true},
      {"", false},
  };
  for (const auto& c : cases) {
    WindowHud::shared().reset();
    auto password = field(c.password);
    EXPECT_EQ(VNKAccountForm().password(password).pass(), c.passes) << c.password;
    EXPECT_EQ(password->focused, c.passes ? 0 : 1) << c.password;
    EXPECT_EQ(toasts(), c.passes ? std::vector<std::string>{} : std::vector<std::string>{"密码不得少于6位!"})
        << c.password;
  }
}

TEST_F(AccountFormTest, ConfirmationComparesExactly) {
  auto password = field("secret1");
  auto same = field("secret1");
  EXPECT_TRUE(VNKAccountForm().password(password).confirmation(same, password).pass());
  auto other = field("secret1 ");
  EXPECT_FALSE(VNKAccountForm().password(password).confirmation(other, password).pass());
  EXPECT_EQ(other->focused, 1);
  EXPECT_EQ(password->focused, 0);
  EXPECT_EQ(toasts(), std::vector<std::string>{"两次输入的密码不一致!"});
}

TEST_F(AccountFormTest, FirstFailureInScreenOrderWins) {
  struct Case {
    const char* name;
    const char* password;
    const char* confirmation;
    int failing;  // 0 name, 1 password, 2 confirmation, -1 none
    std::vector<std::string> tips;
  };
  const Case cases[] = {
      {"", "123", "x", 0, {}},
      {"user", "12345", "other", 1, {"密码不得少于6位!"}},
      {"user", "123456", "1234567", 2, {"两次输入的密码不一致!"}},
      {"user", "123456", "123456", -1, {}},
  };
  for (const auto& c : cases) {
    WindowHud::shared().reset();
    std::shared_ptr<Field> fields[] = {field(c.name), field(c.password), field(c.confirmation)};
    const bool passed =
        VNKAccountForm().required(fields[0]).password(fields[1]).confirmation(fields[2], fields[1]).pass();
    EXPECT_EQ(passed, c.failing < 0) << c.name << "/" << c.password;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fields[i]->focused, i == c.failing ? 1 : 0) << i;
    EXPECT_EQ(toasts(), c.tips);
  }
}
