#include "AccountScreenTest.h"
#include "client/Class/Login/C/VNKRegisterViewController.h"
#include "client/Class/Login/C/VNKUserAgreementViewController.h"
#include "client/Class/Login/C/VNKUserLoginViewController.h"
#include "client/Class/Login/C/VNKUserPhoneRegisterViewController.h"
#include "client/Class/Login/V/VNKAccountStyle.h"
#include "platform/ui/ProgressOverlay.h"

using platform::ui::PopupController;

namespace {

std::optional<std::string> header(const platform::URLRequest& request, const std::string& name) {
  for (const auto& [key, value] : request.headers) {
    if (key == name) return value;
  }
  return std::nullopt;
}

class AgreementPopupTest : public AccountScreenTest {
 protected:
  void SetUp() override {
    AccountScreenTest::SetUp();
    model.setIsConfig(true);
    model.setAgreement("http://127.0.0.1:8780/agreement.html");
    model.setConfigCookies({{"qv_apiType", "app"}});
    model.setCookies({{"qv_uid", "42"}});
  }
  // A registration screen of each kind, pushed onto a login screen.
  std::shared_ptr<platform::ui::ViewController> openRegistration(bool phone) {
    show(VNKUserLoginViewController::initWithURL("", false));
    std::shared_ptr<platform::ui::ViewController> screen;
    if (phone) {
      screen = std::make_shared<VNKUserPhoneRegisterViewController>();
    } else {
      screen = VNKRegisterViewController::initWithType(VNKRegisterViewController::kAccountType);
    }
    navigation()->pushViewController(screen, false);
    loop.drain();
    return screen;
  }
  std::shared_ptr<PopupController> popupOf(const std::shared_ptr<platform::ui::ViewController>& screen) {
    if (auto r = std::dynamic_pointer_cast<VNKRegisterViewController>(screen))
      return r->loginPopupController();
    return std::dynamic_pointer_cast<VNKUserPhoneRegisterViewController>(screen)->loginPopupController();
  }
  // The page answers on the transport's own thread; wait until the document is in.
  std::shared_ptr<platform::web::HeadlessWebEngine> loadedEngine() {
    std::shared_ptr<platform::web::HeadlessWebEngine> engine;
    const bool loaded = loop.runUntil([&] {
      engine = web->lastEngine();
      return engine && !engine->isLoading() && engine->documentBody().has_value();
    });
    return loaded ? engine : nullptr;
  }
  std::shared_ptr<VNKUserAgreementViewController> pageOf(const std::shared_ptr<PopupController>& popup) {
    return std::dynamic_pointer_cast<VNKUserAgreementViewController>(popup->topViewController());
  }
};

}  // namespace

TEST_F(AgreementPopupTest, OpensOverEitherRegistrationAndClosesByTheDimOrTheCloseItem) {
  for (bool phone : {false, true}) {
    for (bool byDim : {true, false}) {
      SCOPED_TRACE(std::string(phone ? "phone" : "account") + (byDim ? " dim" : " close item"));
      auto screen = openRegistration(phone);
      ASSERT_TRUE(driver.tap(VNKAccountStyle::kAgreementTitle));
      loop.drain();
      auto popup = popupOf(screen);
      ASSERT_NE(popup, nullptr);
      EXPECT_TRUE(popup->isPresented());
      auto page = pageOf(popup);
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->title(), "用户协议");
      EXPECT_EQ(page->preferredContentSize(), (platform::ui::Size{335, 380}));
      EXPECT_EQ(popup->containerView()->cornerRadius(), 4);
      EXPECT_TRUE(popup->containerView()->clipsToBounds());
      EXPECT_EQ(popup->containerView()->backgroundColor(), platform::ui::Color::rgb(250, 250, 250));
      // The agreement's page fills the content box under the popup's bar, not the screen.
      const auto web = page->webView();
      EXPECT_EQ(web->convertRectToView(web->bounds(), nullptr),
                platform::ui::Rect(20, popup->containerView()->frame().y() + 44, 335, 380));
      ASSERT_NE(page->navigationItem().rightBarButtonItem(), nullptr);
      if (byDim) {
        ASSERT_TRUE(driver.tapAt({5, 5}));
      } else {
        ASSERT_TRUE(driver.tapBarItem(page->navigationItem().rightBarButtonItem()));
      }
      loop.drain();
      EXPECT_FALSE(popup->isPresented());
      EXPECT_EQ(navigation()->topViewController(), screen);
    }
  }
}

TEST_F(AgreementPopupTest, EachOpeningLoadsTheAgreementAnewWithTheCookiesOfThatMoment) {
  auto screen = openRegistration(false);
  struct Case {
    bool loggedIn;
    std::string header;
  };
  const Case cases[] = {{false, "qv_apiType=app;"}, {true, "qv_uid=42;"}};
  for (const auto& c : cases) {
    if (c.loggedIn) settings->setString(kUserLoginCookie, "1");
    const size_t before = pages->requests().size();
    ASSERT_TRUE(driver.tap(VNKAccountStyle::kAgreementTitle));
    loop.drain();
    ASSERT_EQ(pages->requests().size(), before + 1);
    const auto request = pages->requests().back();
    EXPECT_EQ(request.url, "http://127.0.0.1:8780/agreement.html");
    EXPECT_EQ(header(request, "Cookie"), c.header);
    auto engine = loadedEngine();
    ASSERT_NE(engine, nullptr);
    const auto scripts = engine->documentStartScriptsForHost("127.0.0.1");
    ASSERT_FALSE(scripts.empty());
    EXPECT_NE(scripts.back().find(c.loggedIn ? "qv_uid=42" : "qv_apiType=app"), std::string::npos);
    ASSERT_TRUE(driver.tapAt({5, 5}));
    loop.drain();
  }
}

TEST_F(AgreementPopupTest, LoginCookiesNeverLeaveThePortalsHost) {
  settings->setString(kUserLoginCookie, "1");
  model.setAgreement("http://agreement.example.test/terms.html");
  openRegistration(false);
  ASSERT_TRUE(driver.tap(VNKAccountStyle::kAgreementTitle));
  loop.drain();
  ASSERT_FALSE(pages->requests().empty());
  EXPECT_EQ(header(pages->requests().back(), "Cookie"), std::nullopt);
  auto engine = loadedEngine();
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(engine->documentStartScriptsForHost("agreement.example.test").empty());
}

TEST_F(AgreementPopupTest, SpinnerStaysUntilThePageHasLoaded) {
  // The page answers only when the test says so.
  pages->setResponder({});
  auto screen = openRegistration(true);
  ASSERT_TRUE(driver.tap(VNKAccountStyle::kAgreementTitle));
  loop.drain();
  auto page = pageOf(popupOf(screen));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(driver.overlays(page->view()).empty());
  ASSERT_TRUE(pages->respond(platform::ScriptedReply::body("<html>terms</html>")));
  loop.drain();
  EXPECT_TRUE(driver.overlays(page->view()).empty());
}
