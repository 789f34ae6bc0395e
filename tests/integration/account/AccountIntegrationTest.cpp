/*
 * Registers an account through the registration screen and follows it until the tab bar's first
 * page is requested with the login cookies. The fixture starts a portal server in the test
 * process, points the client's settings at it, and gives the API calls and the headless web
 * backend one shared URL session. The test drives the screen by typing and tapping, then runs the
 * event loop until the expected state appears. Page requests are recorded by the server's handler
 * and read by the test, so that record is locked.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "client/Class/Login/C/VNKRegisterViewController.h"
#include "client/Class/Login/M/VNKConfigurationModel.h"
#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Config/FoundationClass/QVRootNavigationController.h"
#include "client/Config/FoundationClass/QVRootTabBarController.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EventLoop.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MemorySecureStore.h"
#include "platform/foundation/MemorySettingsStore.h"
#include "platform/net/URLSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHud.h"
#include "platform/web/HeadlessWebBackend.h"
#include "tests/support/FreshUi.h"
#include "tests/support/WindowDelegate.h"
#include "tools/portal/pages/PortalPagesServer.h"
#include "tools/portal/server/PortalServer.h"

namespace fs = std::filesystem;

namespace {

// The portal's options and the client's settings both take these two keys; the two sides have to
// agree for a request to be understood.
constexpr const char* kCipherKey = "Ac5";
constexpr const char* kSignKey = "00112233445566778899aabbccddeeff";
// The test searches the captured debug output for this text, so it must be one that ordinary log
// lines would not contain.
constexpr const char* kPassword = "account-it-pw-1";

// The "Cookie" header of every page request the portal served, by path.
class PageLog {
 public:
  void add(std::string path, std::string cookie) {
    std::lock_guard lock(mutex_);
    entries_.emplace_back(std::move(path), std::move(cookie));
  }
  // Returns a copy made under the lock, so the test can walk through the list while the server
  // goes on adding requests.
  std::vector<std::pair<std::string, std::string>> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace

class AccountIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startFreshUi(loop);
    dir = fs::path(QV_BINARY_DIR) / "test-tmp" / "AccountIntegrationTest";
    fs::remove_all(dir);
    portal::PortalOptions options;
    // The port is 0 because the real one is known once the server runs; the client's addresses are
    // therefore read from the server after start.
    options.settings = {kCipherKey, kSignKey, "http://127.0.0.1:0/api.php"};
    options.dataDirectory = dir;
    options.log = [](std::string_view) {};
    server = std::make_unique<portal::PortalServer>(std::move(options));
    portal::mountPortalPages(server->routes());
    // Sees each request before it is routed, and returns Unhandled so that the normal route still
    // answers it. API calls are left out, which leaves the page requests. A request without the
    // header is recorded with an empty string.
    server->routes().set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
      if (request.path != "/api.php") pages.add(request.path, request.get_header_value("Cookie"));
      return httplib::Server::HandlerResponse::Unhandled;
    });
    ASSERT_TRUE(server->start());

    QVDeploymentSettings settings;
    settings.KHostQV = server->apiAddress();
    settings.KWebHostQV = server->baseAddress();
    settings.cipherKey = kCipherKey;
    settings.kVNKSignKey = kSignKey;
    QVConst::install(settings);
    platform::SettingsStore::setStandard(std::make_shared<platform::MemorySettingsStore>());
    platform::SecureStore::setStandard(std::make_shared<platform::MemorySecureStore>());
    VNKConfigurationModel::shareConfiguration().setGameInfo({{"gameId", "1"}});
    session = std::make_shared<platform::URLSession>();
    // The same session serves the API calls, through the shared transport, and the web backend's
    // pages.
    platform::URLTransport::setShared(session);
    web = std::make_unique<platform::web::HeadlessWebBackend>(session);
    web->install();
    delegate = std::make_shared<WindowDelegate>();
    delegate->window_ = std::make_shared<platform::ui::Window>();
    platform::ui::Application::shared().setDelegate(delegate);
    delegate->window_->makeKeyAndVisible();
  }

  void TearDown() override {
    // The order matters. The screens go first and the loop is drained while the web backend, the
    // session and the server still exist, so that work queued by the closing screens can finish.
    // The server goes after the clients that talk to it.
    delegate->window_->setRootViewController(nullptr);
    platform::ui::Application::shared().reset();
    loop.drain();
    web.reset();
    platform::URLTransport::setShared(nullptr);
    session.reset();
    server.reset();
    platform::ui::WindowHud::shared().reset();
    // The login model is one object for the process, so cookies left in it would show up in the
    // next test.
    VNKUserLoginModel::shareVNKUserLogin().setCookies({});
    fs::remove_all(dir);
  }

  // Declared first, so it is destroyed after the other members, including the driver that was
  // given a reference to it.
  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  platform::ui::UiDriver driver{loop};
  fs::path dir;
  std::unique_ptr<portal::PortalServer> server;
  // The server's handler writes here through the fixture. Members are destroyed in reverse order,
  // this one before the server, so the server must already have been reset in TearDown.
  PageLog pages;
  std::shared_ptr<platform::URLSession> session;
  std::unique_ptr<platform::web::HeadlessWebBackend> web;
  std::shared_ptr<WindowDelegate> delegate;
};

TEST_F(AccountIntegrationTest, RegisteredAccountLogsInAndTheNewTabBarsPagesCarryItsCookies) {
  // Capturing starts before the password is typed, so the check at the end covers the whole path
  // from the screen to the page.
  platform::LogCapture log;
  auto screen = VNKRegisterViewController::initWithType(VNKRegisterViewController::kAccountType);
  delegate->window_->setRootViewController(QVRootNavigationController::make(screen));
  loop.drain();
  ASSERT_TRUE(driver.typeInto(screen->userNameTextField(), "it_player"));
  ASSERT_TRUE(driver.typeInto(screen->passwordTextField(), kPassword));
  ASSERT_TRUE(driver.typeInto(screen->affirmPasswordTextField(), kPassword));
  ASSERT_TRUE(driver.tap(screen->registerBtn()));

  // The test takes no step of its own after the tap: the tab bar becoming the root screen shows
  // that registration led on to a login.
  auto onTabBar = [&] {
    return std::dynamic_pointer_cast<QVRootTabBarController>(delegate->window_->rootViewController()) !=
           nullptr;
  };
  ASSERT_TRUE(loop.runUntil(onTabBar)) << "toasts: " << ::testing::PrintToString(driver.toastHistory());
  const auto cookies = VNKUserLoginModel::shareVNKUserLogin().cookies();
  // Without this check an empty list would make the search below pass on any request for the first
  // page.
  ASSERT_FALSE(cookies.empty());

  // The first tab's page asks the portal with every login cookie.
  auto pageWithCookies = [&] {
    for (const auto& [path, header] : pages.entries()) {
      bool all = path == "/";
      // The semicolon in the searched text ends the value: "qv_uid=1;" does not match inside
      // "qv_uid=12;". It also means that a login cookie standing last in the header without a
      // semicolon would not be found.
      for (const auto& cookie : cookies)
        all = all && header.find(cookie.name() + "=" + cookie.value() + ";") != std::string::npos;
      if (all) return true;
    }
    return false;
  };
  // The page request may come after the tab bar is shown, so the loop keeps running until a
  // matching one has been recorded.
  EXPECT_TRUE(loop.runUntil(pageWithCookies)) << ::testing::PrintToString(pages.entries());
  EXPECT_FALSE(log.contains(kPassword));
}
