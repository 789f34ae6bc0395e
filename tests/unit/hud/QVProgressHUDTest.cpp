#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/EventLoop.h"
#include "platform/ui/WindowHud.h"

using namespace std::chrono_literals;
using platform::ui::Color;
using platform::ui::SpinnerAppearance;
using platform::ui::WindowHud;

class QVProgressHUDTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.install();
    WindowHud::shared().reset();
  }
  void TearDown() override { WindowHud::shared().reset(); }
  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  WindowHud& hud = WindowHud::shared();
};

TEST_F(QVProgressHUDTest, SpinnerFromAnotherThreadAppearsOnTheMainQueueWithItsMask) {
  std::thread([] { QVProgressHUD::showProgressCircleHUD(); }).join();
  EXPECT_FALSE(hud.spinnerShown());
  loop.drain();
  EXPECT_TRUE(hud.spinnerShown());
  EXPECT_TRUE(hud.spinnerMasksTouches());
  EXPECT_EQ(hud.spinnerStatus(), "加载中...");
  QVProgressHUD::showProgressCircleHUD();
  QVProgressHUD::hideHUD();
  loop.drain();
  EXPECT_FALSE(hud.spinnerShown());
}

TEST_F(QVProgressHUDTest, SpinnerWithoutMaskLetsTouchesThrough) {
  QVProgressHUD::showAnimationHUD();
  loop.drain();
  EXPECT_TRUE(hud.spinnerShown());
  EXPECT_FALSE(hud.spinnerMasksTouches());
}

TEST_F(QVProgressHUDTest, EveryToastIsNewAndGoneAfterItsTime) {
  QVProgressHUD::showMsgWithoutView("无网络,请检查您的网络!");
  QVProgressHUD::showMsgWithoutView("无网络,请检查您的网络!");
  loop.drain();
  ASSERT_EQ(hud.visibleToasts().size(), 2u);
  loop.advance(1799ms);
  EXPECT_EQ(hud.visibleToasts().size(), 2u);
  loop.advance(1ms);
  EXPECT_TRUE(hud.visibleToasts().empty());
  EXPECT_EQ(hud.toastHistory().size(), 2u);
}

TEST_F(QVProgressHUDTest, AnEmptyTextShowsNoToast) {
  QVProgressHUD::showMsgWithoutView("");
  loop.drain();
  EXPECT_TRUE(hud.visibleToasts().empty());
  EXPECT_TRUE(hud.toastHistory().empty());
  EXPECT_EQ(hud.toastTimerCount(), 0u);
}

TEST_F(QVProgressHUDTest, EachToastLetsGoOfItsTimerWhenItEnds) {
  for (int i = 0; i < 3; ++i) QVProgressHUD::showMsgWithoutView("提示" + std::to_string(i));
  loop.drain();
  ASSERT_EQ(hud.toastTimerCount(), 3u);
  hud.touchToast(hud.visibleToasts()[1].id);
  EXPECT_EQ(hud.toastTimerCount(), 2u);
  loop.advance(1800ms);
  EXPECT_TRUE(hud.visibleToasts().empty());
  EXPECT_EQ(hud.toastTimerCount(), 0u);
}

TEST_F(QVProgressHUDTest, ATouchHidesAToastAtOnce) {
  QVProgressHUD::showNoNetworkMsg();
  loop.drain();
  ASSERT_EQ(hud.visibleToasts().size(), 1u);
  EXPECT_EQ(hud.visibleToasts()[0].text, "网络连接失败,请检查网络");
  hud.touchToast(hud.visibleToasts()[0].id);
  EXPECT_TRUE(hud.visibleToasts().empty());
}

TEST_F(QVProgressHUDTest, UnknownTypeShowsNothing) {
  QVProgressHUD::showHUDPublicMethodWithHUDType(7, "x");
  loop.drain();
  EXPECT_FALSE(hud.spinnerShown());
  EXPECT_TRUE(hud.toastHistory().empty());
}

TEST_F(QVProgressHUDTest, EveryTypeSetsTheCustomBlackLookWithTheSystemIndicatorTheSpinnersWhite) {
  struct Case {
    long type;
    Color foreground;
  };
  for (const auto& c :
       {Case{0, Color::black()}, Case{1, Color::white()}, Case{2, Color::white()}, Case{3, Color::black()}}) {
    SCOPED_TRACE(c.type);
    hud.reset();
    std::thread([&] { QVProgressHUD::showHUDPublicMethodWithHUDType(c.type, "x"); }).join();
    EXPECT_EQ(hud.spinnerAppearance(), SpinnerAppearance());
    loop.drain();
    const auto& look = hud.spinnerAppearance();
    EXPECT_EQ(look.style, SpinnerAppearance::Style::Custom);
    EXPECT_EQ(look.boxColor(), Color::black());
    EXPECT_EQ(look.animation, SpinnerAppearance::Animation::ActivityIndicator);
    EXPECT_EQ(look.contentColor(), c.foreground);
  }
}
