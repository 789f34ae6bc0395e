/*
 * Builds an application for the portal tests that needs no screen, network or other apps, with
 * helpers that read what its window shows. SetUp puts the fixture's own objects behind the
 * process-wide services, so a test sees effects in members such as transport, opener and
 * dataStore. Queued work runs only when a test turns the virtual loop, and settle() also waits for
 * page loads. A derived fixture with its own SetUp must call this one first, and TearDown detaches
 * the shared services again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Class/My/C/QVLoginScreenFactory.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EventLoop.h"
#include "platform/foundation/MemorySecureStore.h"
#include "platform/foundation/MemorySettingsStore.h"
#include "platform/net/ScriptedURLTransport.h"
#include "platform/sdk/HeadlessSocialShareDriver.h"
#include "platform/sdk/PaymentService.h"
#include "platform/sdk/SocialShareManager.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/URLOpener.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHud.h"
#include "platform/web/HeadlessWebBackend.h"
#include "platform/web/HeadlessWebsiteDataStore.h"
#include "tests/support/TestDeploymentSettings.h"
#include "tests/support/WindowDelegate.h"

// The tip shown over the application window, if any.
inline std::optional<std::string> tipOnWindow() {
  // A missing window, a hidden overlay and an overlay in another mode all give nothing, so a
  // spinner is not taken for a tip.
  auto window = platform::ui::Application::shared().delegateWindow();
  auto overlay = window ? platform::ui::ProgressOverlay::overlayFor(*window) : nullptr;
  if (!overlay || !overlay->isShown() || overlay->mode() != platform::ui::ProgressOverlay::Mode::Text) {
    return std::nullopt;
  }
  return overlay->labelText();
}

// Whether a spinner covers the view.
inline bool spinnerOn(const platform::ui::View& view) {
  auto overlay = platform::ui::ProgressOverlay::overlayFor(view);
  return overlay && overlay->isShown() &&
         overlay->mode() == platform::ui::ProgressOverlay::Mode::Indeterminate;
}

// The alert the window's root presents, if any.
inline std::shared_ptr<platform::ui::AlertController> shownAlert() {
  auto window = platform::ui::Application::shared().delegateWindow();
  auto root = window ? window->rootViewController() : nullptr;
  // Gives null also when the root presents something other than an alert. An alert presented by a
  // deeper controller is not found.
  return root ? std::dynamic_pointer_cast<platform::ui::AlertController>(root->presentedViewController())
              : nullptr;
}

// Nothing means either that no alert is shown or that the alert has no title.
inline std::optional<std::string> shownAlertTitle() {
  auto alert = shownAlert();
  return alert ? alert->alertTitle() : std::nullopt;
}

// Touches the alert's button with that title; false when there is no such button.
inline bool tapAlertButton(const std::string& title) {
  auto alert = shownAlert();
  if (!alert) return false;
  // The first button with the title wins. Returning right after the tap also keeps the loop off a
  // list that the tap may have changed.
  for (auto& action : alert->actions()) {
    if (action->title() == title) {
      alert->tapAction(action);
      return true;
    }
  }
  return false;
}

// The login screen as the portal tests see it: a plain screen that remembers what it was made with.
class FakeLoginScreen : public platform::ui::ViewController {
 public:
  FakeLoginScreen(std::string url, bool fromWebView) : url(std::move(url)), fromWebView(fromWebView) {}
  std::string url;
  bool fromWebView;
};

// A headless application for the portal: virtual time, in-memory stores, a headless web engine whose
// transport answers every page with a small document, a recording URL opener, the headless share driver,
// and a fake login screen.
class PortalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first, so that whatever the following steps queue lands on this loop.
    loop.install();
    QVConst::install(testDeploymentSettings());
    platform::DeviceProfile::setCurrent(platform::DeviceProfile::standardPhone());
    platform::SettingsStore::setStandard(settings);
    platform::SecureStore::setStandard(secure);
    auto& model = VNKUserLoginModel::shareVNKUserLogin();
    model.setCookies({VNKLoginCookies("qv_auth", "login-1")});
    model.setConfigCookies({VNKLoginCookies("qv_apiType", "app")});

    // The answer to any request unless a test sets another responder. With an empty one, requests
    // stay open until the test answers them itself.
    transport->setResponder(
        [](const platform::URLRequest&) { return platform::ScriptedReply::body("<html></html>"); });
    backend.install();
    platform::web::WebsiteDataStore::setDefaultDataStore(dataStore);

    auto& app = platform::ui::Application::shared();
    // The reset precedes the new delegate and opener: it clears what an earlier test left and
    // can't take away what is set after it. The share manager below follows the same order.
    app.reset();
    delegate->window_ = std::make_shared<platform::ui::Window>();
    app.setDelegate(delegate);
    app.setURLOpener(opener);
    delegate->window_->makeKeyAndVisible();
    platform::ui::WindowHud::shared().reset();

    auto& share = platform::sdk::SocialShareManager::defaultManager();
    share.reset();
    share.setAppKey(testDeploymentSettings().USHARE_APPKEY_QV);
    share.setHttpAllowedInSharedContent(true);
    share.setDriver(shareDriver);
    platform::sdk::PaymentService::defaultService().reset();

    // The maker captures this, so it must be removed before the fixture goes. The screens are also
    // kept in loginScreens, where a test can count them and read what they were made with.
    QVLoginScreenFactory::setMaker([this](const std::string& url, bool fromWebView) {
      auto screen = std::make_shared<FakeLoginScreen>(url, fromWebView);
      loginScreens.push_back(screen);
      return screen;
    });
  }

  // The maker goes first because it points into this fixture. The loop is drained after the
  // application's reset, so that work still queued runs while the stores, transport and backend
  // exist.
  void TearDown() override {
    QVLoginScreenFactory::setMaker({});
    platform::ui::Application::shared().reset();
    platform::ui::WindowHud::shared().reset();
    loop.drain();
    platform::sdk::SocialShareManager::defaultManager().reset();
    platform::sdk::PaymentService::defaultService().reset();
    platform::web::WebsiteDataStore::setDefaultDataStore(nullptr);
  }

  // Runs the main queue until every page load in flight has ended.
  void settle() {
    // Queued work may be what starts a load, so it runs before the engines are asked; the last
    // drain runs what the finished loads queued.
    loop.drain();
    // All engines count, a game's as well as a page's. A failed ASSERT ends only settle(), not the
    // test that called it, and a request left unanswered keeps this from succeeding.
    ASSERT_TRUE(loop.runUntil([this] {
      for (auto& engine : backend.engines()) {
        if (engine->isLoading()) return false;
      }
      return true;
    }));
    loop.drain();
  }

  void installWechat() { opener->addInstalledScheme("weixin"); }
  // Stores the marker only; the cookies that go with it are in the model since SetUp.
  void logIn() { settings->setString(kUserLoginCookie, "1"); }

  std::shared_ptr<platform::ui::Window> window() { return delegate->window_; }
  std::vector<std::string> toasts() { return platform::ui::WindowHud::shared().toastHistory(); }

  // Virtual time lets a test stop just short of a delay without waiting for it. Members are
  // destroyed in reverse order, so the loop, declared first, outlives the rest.
  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  std::shared_ptr<platform::MemorySettingsStore> settings = std::make_shared<platform::MemorySettingsStore>();
  std::shared_ptr<platform::MemorySecureStore> secure = std::make_shared<platform::MemorySecureStore>();
  std::shared_ptr<platform::ScriptedURLTransport> transport =
      std::make_shared<platform::ScriptedURLTransport>();
  // Takes the transport when it is built, so transport must be declared above it.
  platform::web::HeadlessWebBackend backend{transport};
  std::shared_ptr<platform::web::HeadlessWebsiteDataStore> dataStore =
      std::make_shared<platform::web::HeadlessWebsiteDataStore>();
  std::shared_ptr<WindowDelegate> delegate = std::make_shared<WindowDelegate>();
  std::shared_ptr<platform::ui::RecordingURLOpener> opener =
      std::make_shared<platform::ui::RecordingURLOpener>();
  std::shared_ptr<platform::sdk::HeadlessSocialShareDriver> shareDriver =
      std::make_shared<platform::sdk::HeadlessSocialShareDriver>();
  std::vector<std::shared_ptr<FakeLoginScreen>> loginScreens;
};
