/*
 * Gives UI tests a shared fixture, so that no focus, window or queued work passes from one test to
 * the next.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EventLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Responder.h"
#include "platform/ui/WindowHud.h"
#include "tests/support/FreshUi.h"

// A main queue with virtual time and a fresh application for every test.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { startFreshUi(loop); }
  // The focus is given up first, while the application still stands. The drain comes last, to run
  // what the resets may have queued.
  void TearDown() override {
    if (auto r = platform::ui::Responder::currentFirstResponder()) r->resignFirstResponder();
    platform::ui::Application::shared().reset();
    platform::ui::WindowHud::shared().reset();
    loop.drain();
  }
  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
};
