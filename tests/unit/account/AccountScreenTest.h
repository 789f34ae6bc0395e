#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Config/FoundationClass/QVRootNavigationController.h"
#include "client/Config/QVConst.h"
#include "client/Config/QVSecureSettings.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EventLoop.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MemorySecureStore.h"
#include "platform/foundation/MemorySettingsStore.h"
#include "platform/net/ScriptedURLTransport.h"
#include "platform/sdk/HeadlessSocialShareDriver.h"
#include "platform/sdk/SocialShareManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Responder.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHud.h"
#include "platform/web/HeadlessWebBackend.h"
#include "tests/support/WindowDelegate.h"

// The account screens in a headless window: virtual time, memory stores, a scripted API transport whose
// answers the test gives, a web backend that answers every page, and the share SDK's headless driver.
class AccountScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes `screen` the root of a navigation controller in the window, as the portal opens the login screen.
  void show(const std::shared_ptr<platform::ui::ViewController>& screen);
  // Pushes `screen` onto a fresh `login` screen, over a fresh `opener` too when `overOpener` (the screen
  // that opened it), and lets the main queue run.
  void pushOverLogin(const std::shared_ptr<platform::ui::ViewController>& screen, bool overOpener);
  // Pushes `screen` onto the client's own login screen, as its links do, and lays it out.
  void pushOntoLoginScreen(const std::shared_ptr<platform::ui::ViewController>& screen);
  std::shared_ptr<platform::ui::Window> window() const { return delegate->window_; }
  // The screens on the window's navigation stack, or nothing once the root is another controller.
  std::shared_ptr<platform::ui::NavigationController> navigation() const;
  // Whether a tab bar has replaced the window's root.
  bool onNewTabBar() const;

  // The API requests sent so far, as "ac" and the deciphered fields.
  struct ApiRequest {
    std::string ac;
    nlohmann::json fields;
  };
  std::vector<ApiRequest> apiRequests() const;
  size_t pendingRequests() const { return api->pendingCount(); }
  // Answers the oldest request and lets the main queue run.
  void answer(const nlohmann::json& reply);
  void answerSuccess(nlohmann::json data = nlohmann::json::object());
  void answerRefusal(const std::string& message);
  void answerNetworkFailure();

  // Checks the code button, a code just sent, counts a minute down from 59 and takes touches again only
  // once it is back.
  void expectCodeCountdown(const std::shared_ptr<platform::ui::Button>& codeButton);

  std::vector<std::string> toasts() const { return platform::ui::WindowHud::shared().toastHistory(); }
  bool spinnerShown() const { return platform::ui::WindowHud::shared().spinnerShown(); }
  std::shared_ptr<platform::ui::Responder> firstResponder() const {
    return platform::ui::Responder::currentFirstResponder();
  }

  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  platform::ui::UiDriver driver{loop};
  std::shared_ptr<WindowDelegate> delegate;
  std::shared_ptr<platform::ScriptedURLTransport> api;
  std::shared_ptr<platform::ScriptedURLTransport> pages;
  std::unique_ptr<platform::web::HeadlessWebBackend> web;
  std::shared_ptr<platform::sdk::HeadlessSocialShareDriver> share;
  std::shared_ptr<platform::MemorySettingsStore> settings;
  std::shared_ptr<platform::MemorySecureStore> secure;
  VNKUserLoginModel& model = VNKUserLoginModel::shareVNKUserLogin();
  // What pushOverLogin pushed the screen onto.
  std::shared_ptr<platform::ui::ViewController> login;
  std::shared_ptr<platform::ui::ViewController> opener;
};
