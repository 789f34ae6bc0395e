#pragma once

#include <gtest/gtest.h>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EventLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHud.h"
#include "tests/support/FreshUi.h"
#include "tests/support/WindowDelegate.h"

// An application with a delegate window on screen, a main queue with virtual time.
class ClientUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startFreshUi(loop);
    delegate = std::make_shared<WindowDelegate>();
    delegate->window_ = std::make_shared<platform::ui::Window>();
    platform::ui::Application::shared().setDelegate(delegate);
    delegate->window_->makeKeyAndVisible();
    delegate->window_->setRootViewController(std::make_shared<platform::ui::ViewController>());
  }
  void TearDown() override {
    if (auto r = platform::ui::Responder::currentFirstResponder()) r->resignFirstResponder();
    platform::ui::AlertController::setLayoutHook({});
    platform::ui::Application::shared().reset();
    platform::ui::WindowHud::shared().reset();
    delegate.reset();
    loop.drain();
  }
  std::shared_ptr<platform::ui::Window> window() const { return delegate->window_; }

  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  std::shared_ptr<WindowDelegate> delegate;
};
