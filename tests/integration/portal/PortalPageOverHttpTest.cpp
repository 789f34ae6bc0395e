/*
 * Opens the user page in a headless web view and follows a login cookie to a recording HTTP
 * server. The server's address is installed as the web host and the cookie is stored before the
 * page is created, since loading the page makes the request. The test then checks the cookie in
 * three places: the request the server saw, the page it sent back and the script run at document
 * start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Class/My/C/QVUserViewController.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/EventLoop.h"
#include "platform/foundation/MemorySettingsStore.h"
#include "platform/net/URLSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/web/HeadlessWebBackend.h"
#include "tests/support/RecordingPagesServer.h"
#include "tests/support/WindowDelegate.h"

namespace {}  // namespace

TEST(PortalPageOverHttpTest, TheUserCentreCarriesTheVisitorCookieToThePortal) {
  platform::EventLoop loop(platform::EventLoop::Clock::Virtual);
  loop.install();
  RecordingPagesServer server;
  QVDeploymentSettings settings;
  settings.KWebHostQV = server.base();
  QVConst::install(settings);
  // An in-memory store keeps the test apart from settings saved on the machine.
  platform::SettingsStore::setStandard(std::make_shared<platform::MemorySettingsStore>());
  VNKUserLoginModel::shareVNKUserLogin().setConfigCookies({VNKLoginCookies("qv_apiType", "app")});
  platform::web::HeadlessWebBackend backend(std::make_shared<platform::URLSession>());
  backend.install();
  auto& app = platform::ui::Application::shared();
  app.reset();
  auto delegate = std::make_shared<WindowDelegate>();
  delegate->window_ = std::make_shared<platform::ui::Window>();
  app.setDelegate(delegate);

  auto page = std::make_shared<QVUserViewController>();
  delegate->window_->setRootViewController(page);
  page->loadViewIfNeeded();
  ASSERT_TRUE(loop.runUntil([&] { return page->webView()->estimatedProgress() >= 1.0; }));
  loop.drain();

  // Exactly one request is expected, so a second load or one without the cookie would fail here.
  EXPECT_EQ(server.requests(),
            (std::vector<std::pair<std::string, std::string>>{{"/my/", "qv_apiType=app;"}}));
  // A reference cast throws std::bad_cast if another kind of engine is behind the view.
  auto& engine = dynamic_cast<platform::web::HeadlessWebEngine&>(page->webView()->engine());
  const auto body = engine.documentBody();
  ASSERT_TRUE(body);
  EXPECT_NE(body->find("<code id=\"header-cookie\">qv_apiType=app;</code>"), std::string::npos);
  EXPECT_EQ(engine.documentStartScriptsForHost("127.0.0.1"),
            std::vector<std::string>{"document.cookie='qv_apiType=app';"});

  // The page is let go by the test, the window and the application in turn, and the loop then runs
  // what is still queued while the server and backend exist.
  page.reset();
  delegate->window_->setRootViewController(nullptr);
  app.reset();
  loop.drain();
}
