// Every screen a user can enter is left by the control it shows: the back arrow of the login screen opened
// by a page and of every pushed account screen, the close item and the dim of the agreement popup. Each
// control is found by its pixels in a screenshot, clicked there through the X server, and the screen that
// follows is checked by its pixels and its state. The sign-ins the window cannot do say so.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "ClientE2E.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PopupController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHud.h"
#include "tools/desktop-driver/Picture.h"

namespace ui = platform::ui;

namespace {

constexpr ui::Size kPhone{375, 667};
constexpr char kAgreementButton[] = "注册即默认同意<<用户协议>>";
constexpr uint32_t kTheme = 0x16ABF2;

// The band of the navigation bar under the status bar.
ui::Rect navigationBand() {
  return ui::Rect(0, platform::DeviceProfile::current().topSafeAreaInset, kPhone.width, 44);
}

ui::Point centre(ui::Rect r) {
  return ui::Point{r.midX(), r.midY()};
}

bool notWhite(uint32_t rgb) {
  return ((rgb >> 16) & 0xFF) < 235 || ((rgb >> 8) & 0xFF) < 235 || (rgb & 0xFF) < 235;
}

// The back arrow: the dark pixels at the left end of the bar.
std::optional<ui::Rect> backArrow(const Picture& picture) {
  const ui::Rect band = navigationBand();
  return picture.find(ui::Rect(band.x(), band.y(), 60, band.height()), Picture::dark);
}

// The root navigation controller's top screen, as the key window shows it.
std::shared_ptr<ui::ViewController> topScreen() {
  const auto window = ui::Application::shared().keyWindow();
  const auto navigation =
      window ? std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController()) : nullptr;
  return navigation ? navigation->topViewController() : nullptr;
}

bool showsScreen(const std::string& title) {
  const auto top = topScreen();
  return top && top->title() == title && !top->presentedViewController();
}

class LeaveEveryScreenE2E : public ClientE2E {
 protected:
  // The login screen of a page, once its row of other logins is built (it comes with the configuration).
  void openSettledLoginScreen(DesktopDriver& driver) {
    ASSERT_NO_FATAL_FAILURE(openLoginScreen(driver));
    ASSERT_TRUE(driver.waitFor("the login screen's row", [&] {
      return showsScreen("登录") && driver.button("快捷") && driver.button("QQ") && driver.button("微信");
    }));
  }

  // Clicks the button titled `title` and waits for the screen titled `next`.
  void go(DesktopDriver& driver, const std::string& title, const std::string& next) {
    ASSERT_TRUE(driver.click(driver.button(title)));
    ASSERT_TRUE(driver.waitFor("the screen " + next, [&] { return showsScreen(next); }));
  }
};

TEST_F(LeaveEveryScreenE2E, TheLoginScreenOfAPageShowsItsArrowAndAlignedIconsAndTheArrowLeadsToTheTabBar) {
  const int status = runClient([&](DesktopDriver& driver) {
    ASSERT_NO_FATAL_FAILURE(openSettledLoginScreen(driver));
    const auto login = driver.look("login-screen");
    ASSERT_TRUE(login);
    // Each field's icon stands in the field's own rows, centred on them, and its text starts right of it.
    for (const char* placeholder : {kNameField, kPasswordField}) {
      SCOPED_TRACE(placeholder);
      const auto field = driver.field(placeholder);
      ASSERT_TRUE(field);
      const ui::Rect frame = field->convertRectToView(field->bounds(), nullptr);
      const auto icon = login->find(ui::Rect(frame.x(), frame.y(), 35, frame.height()), notWhite);
      ASSERT_TRUE(icon);
      EXPECT_NEAR(icon->midY(), frame.midY(), 4);
      const auto text =
          login->find(ui::Rect(frame.x() + 35, frame.y(), frame.width() - 35, frame.height()), notWhite);
      ASSERT_TRUE(text);
      EXPECT_GT(text->minX(), icon->maxX());
      EXPECT_NEAR(text->midY(), frame.midY(), 4);
    }
    const auto arrow = backArrow(*login);
    ASSERT_TRUE(arrow) << "no back arrow in the login screen's bar";

    ASSERT_TRUE(driver.clickAt(centre(*arrow)));
    ASSERT_TRUE(driver.waitFor("the tab bar", [&] {
      const auto tabs = driver.tabBar();
      return tabs && tabs->selectedIndex() == 0 && driver.showsPage("/");
    }));
    const auto tabs = driver.look("tab-bar");
    ASSERT_TRUE(tabs);
    // The first tab's item shows selected, in the theme colour, at the bottom of the window.
    EXPECT_GT(tabs->count(ui::Rect(0, kPhone.height - 49, kPhone.width / 5, 49),
                          [](uint32_t rgb) { return rgb == kTheme; }),
              20);
    EXPECT_EQ(driver.windowSize(), kPhone);
  });
  EXPECT_EQ(status, 0);
}

// A screen pushed onto the login screen's stack: how it is reached from the login screen, and which screen
// its arrow goes back to.
struct PushedScreen {
  const char* name;
  std::vector<std::pair<const char*, const char*>> steps;  // button clicked, screen it shows
  const char* backTo;
};

class PushedScreenE2E : public LeaveEveryScreenE2E, public ::testing::WithParamInterface<PushedScreen> {};

TEST_P(PushedScreenE2E, ItsBackArrowLeadsToTheScreenItWasPushedFrom) {
  const auto& path = GetParam();
  const int status = runClient([&](DesktopDriver& driver) {
    ASSERT_NO_FATAL_FAILURE(openSettledLoginScreen(driver));
    for (size_t i = 0; i + 1 < path.steps.size(); ++i)
      ASSERT_NO_FATAL_FAILURE(go(driver, path.steps[i].first, path.steps[i].second));
    const auto before = driver.look("before");
    ASSERT_TRUE(before);
    ASSERT_NO_FATAL_FAILURE(go(driver, path.steps.back().first, path.steps.back().second));
    const auto pushed = driver.look(path.name);
    ASSERT_TRUE(pushed);
    EXPECT_GT(pushed->differences(*before, navigationBand()), 0) << "the bar shows the same title";
    const auto arrow = backArrow(*pushed);
    ASSERT_TRUE(arrow) << "no back arrow in the bar of " << path.steps.back().second;

    ASSERT_TRUE(driver.clickAt(centre(*arrow)));
    ASSERT_TRUE(
        driver.waitFor(std::string("the screen ") + path.backTo, [&] { return showsScreen(path.backTo); }));
    const auto after = driver.look("back");
    ASSERT_TRUE(after);
    // The screen as it was before the push, pixel for pixel.
    EXPECT_EQ(after->differences(*before, ui::Rect(ui::Point{}, kPhone)), 0);
    EXPECT_EQ(driver.windowSize(), kPhone);
  });
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    AccountScreens, PushedScreenE2E,
    ::testing::Values(PushedScreen{"ForgotPassword", {{"忘记密码?", "忘记密码"}}, "登录"},
                      PushedScreen{"PhoneRegistration", {{"注册账号", "手机注册"}}, "登录"},
                      PushedScreen{"QuickRegistration", {{"快捷", "快捷注册"}}, "登录"},
                      PushedScreen{"AccountRegistration",
                                   {{"注册账号", "手机注册"}, {"普通注册", "普通注册"}},
                                   "手机注册"}),
    [](const ::testing::TestParamInfo<PushedScreen>& info) { return std::string(info.param.name); });

// How the agreement popup is closed: by its close item, found as the dark pixels at the right end of its
// bar, or by the dim around its box.
enum class Close { ByItsItem, ByTheDim };

class AgreementPopupE2E : public LeaveEveryScreenE2E, public ::testing::WithParamInterface<Close> {};

TEST_P(AgreementPopupE2E, ShowsTheAgreementInsideItsBoxAndClosesBackToTheRegistration) {
  const int status = runClient([&](DesktopDriver& driver) {
    ASSERT_NO_FATAL_FAILURE(openSettledLoginScreen(driver));
    ASSERT_NO_FATAL_FAILURE(go(driver, "注册账号", "手机注册"));
    const auto before = driver.look("registration");
    ASSERT_TRUE(before);
    ASSERT_TRUE(driver.click(driver.button(kAgreementButton)));
    ASSERT_TRUE(driver.waitFor("the agreement in its popup", [&] {
      const auto top = topScreen();
      return top && std::dynamic_pointer_cast<ui::PopupController>(top->presentedViewController()) &&
             driver.showsPage("/agreement/");
    }));
    const auto popup = driver.look("agreement-popup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(driver.windowSize(), kPhone);

    // The box, found as the light pixels: everything around it is the registration screen seen through the
    // dim, and nothing of the page lies there.
    const ui::Rect window(ui::Point{}, kPhone);
    const auto found = popup->find(window, Picture::bright);
    ASSERT_TRUE(found) << "no popup box";
    const ui::Rect box = *found;
    EXPECT_NEAR(box.x(), 20, 1);
    EXPECT_NEAR(box.width(), 335, 1);
    EXPECT_NEAR(box.height(), 380 + 44, 1);
    // The box's edge rows may stand half a pixel off, blended with the dim.
    const ui::Rect edge(box.x() - 1, box.y() - 1, box.width() + 2, box.height() + 2);
    const auto outside = [&](int x, int y) { return !edge.contains(ui::Point{double(x), double(y)}); };
    EXPECT_EQ(popup->countWhere(window,
                                [&](int x, int y) {
                                  return outside(x, y) && !Picture::dimmed(popup->at(x, y), before->at(x, y));
                                }),
              0);
    // The page itself fills the box under the popup's bar, and shows its text there.
    const auto page = driver.page();
    ASSERT_TRUE(page);
    const ui::Rect frame = page->convertRectToView(page->bounds(), nullptr);
    EXPECT_NEAR(frame.x(), box.x(), 1);
    EXPECT_NEAR(frame.y(), box.y() + 44, 1);
    EXPECT_EQ(frame.size, (ui::Size{335, 380}));
    EXPECT_TRUE(popup->find(frame, Picture::dark));

    if (GetParam() == Close::ByItsItem) {
      const auto close = popup->find(ui::Rect(box.maxX() - 60, box.y(), 60, 44), Picture::dark);
      ASSERT_TRUE(close) << "no close item at the right of the popup's bar";
      ASSERT_TRUE(driver.clickAt(centre(*close)));
    } else {
      ASSERT_TRUE(Picture::dimmed(popup->at(2, 2), before->at(2, 2))) << "no dim at the corner";
      ASSERT_TRUE(driver.clickAt(ui::Point{2, 2}));
    }
    ASSERT_TRUE(driver.waitFor("the registration again", [&] { return showsScreen("手机注册"); }));
    const auto after = driver.look("closed");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->differences(*before, ui::Rect(ui::Point{}, kPhone)), 0);
    EXPECT_EQ(driver.windowSize(), kPhone);
  });
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Closing, AgreementPopupE2E, ::testing::Values(Close::ByItsItem, Close::ByTheDim),
                         [](const ::testing::TestParamInfo<Close>& info) {
                           return info.param == Close::ByItsItem ? "ByItsItem" : "ByTheDim";
                         });

// The sign-ins the window cannot do: a click on the row's button tells the user why, at the top.
struct SignIn {
  const char* name;
  const char* button;
  const char* message;
};

class SignInE2E : public LeaveEveryScreenE2E, public ::testing::WithParamInterface<SignIn> {};

TEST_P(SignInE2E, SaysWhyTheWindowCannotSignIn) {
  const auto& signIn = GetParam();
  const int status = runClient([&](DesktopDriver& driver) {
    ASSERT_NO_FATAL_FAILURE(openSettledLoginScreen(driver));
    const auto before = driver.look("login-screen");
    ASSERT_TRUE(before);
    ASSERT_TRUE(driver.click(driver.button(signIn.button)));
    ASSERT_TRUE(driver.waitFor(std::string("the toast ") + signIn.message, [&] {
      const auto& toasts = ui::WindowHud::shared().visibleToasts();
      return !toasts.empty() && toasts.back().text == signIn.message &&
             !ui::WindowHud::shared().spinnerShown();
    }));
    const auto told = driver.look(signIn.name);
    ASSERT_TRUE(told);
    // The toast's dark box across the top of the screen, where the login screen showed none.
    const ui::Rect toast(20, ui::WindowHud::kToastTopOffset, kPhone.width - 40, 36);
    const double area = toast.width() * toast.height();
    EXPECT_GT(told->count(toast, Picture::dark), area / 2);
    EXPECT_LT(before->count(toast, Picture::dark), area / 10);
    EXPECT_TRUE(showsScreen("登录"));
  });
  EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(Platforms, SignInE2E,
                         ::testing::Values(SignIn{"QQ", "QQ", "暂不支持QQ登录"},
                                           SignIn{"WeChat", "微信", "暂不支持微信登录"}),
                         [](const ::testing::TestParamInfo<SignIn>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
