#include "client/Class/Login/V/VNKUserHeaderView.h"

#include <gtest/gtest.h>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EventLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/support/WindowDelegate.h"

using platform::DeviceProfile;
using platform::ui::Rect;

namespace {

class HeaderViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.install();
    platform::ui::Application::shared().reset();
  }
  void TearDown() override {
    platform::ui::Application::shared().reset();
    DeviceProfile::setCurrent(DeviceProfile::standardPhone());
  }
  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
};

}  // namespace

TEST_F(HeaderViewTest, IconIsASixtyPointSquareInTheMiddleOfTheBand) {
  for (double width : {320.0, 375.0, 414.0}) {
    auto header = VNKUserHeaderView::initWithFrame(Rect(0, 0, width, VNKUserHeaderView::kHeight));
    header->layoutIfNeeded();
    auto image = header->headerImgV();
    EXPECT_EQ(image->superview(), header);
    EXPECT_EQ(image->frame(), Rect(width / 2 - 30, 20, 60, 60)) << width;
    ASSERT_NE(image->image(), nullptr);
    EXPECT_EQ(image->image()->name(), "icon");
  }
}

TEST_F(HeaderViewTest, SitsBelowTheNavigationBarOfEitherPhone) {
  struct Case {
    DeviceProfile device;
    Rect frame;
  };
  const Case cases[] = {
      {DeviceProfile::standardPhone(), Rect(0, 64, 375, 100)},
      {DeviceProfile::notchedPhone(), Rect(0, 88, DeviceProfile::notchedPhone().screenWidth, 100)},
  };
  for (const auto& c : cases) {
    DeviceProfile::setCurrent(c.device);
    auto delegate = std::make_shared<WindowDelegate>();
    delegate->window_ = std::make_shared<platform::ui::Window>();
    platform::ui::Application::shared().setDelegate(delegate);
    delegate->window_->makeKeyAndVisible();
    EXPECT_EQ(VNKUserHeaderView::frameBelowNavigationBar(), c.frame);
    platform::ui::Application::shared().reset();
  }
}
