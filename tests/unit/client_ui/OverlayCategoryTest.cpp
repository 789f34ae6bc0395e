#include "client/Config/FoundationClass/ProgressHUD/ProgressOverlay+QVExtension.h"

#include "ClientUiTest.h"
#include "platform/ui/UiDriver.h"

using namespace platform::ui;
using namespace std::chrono_literals;

using OverlayCategoryTest = ClientUiTest;

TEST_F(OverlayCategoryTest, ASecondTipReplacesTheFirstAndStaysItsFullSecond) {
  auto view = std::make_shared<View>(Rect(0, 0, 200, 200));
  window()->addSubview(view);
  auto first = QVExtension::qv_showTips("分享成功!", view);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->mode(), ProgressOverlay::Mode::Text);
  EXPECT_EQ(first->labelFont(), Font::systemFont(16));
  EXPECT_EQ(first->labelColor(), Color::white());
  EXPECT_EQ(first->boxColor(), Color::black());
  EXPECT_EQ(first->boxCornerRadius(), 8);
  EXPECT_DOUBLE_EQ(first->margin(), 18.2);
  loop.advance(600ms);
  auto second = QVExtension::qv_showTips("分享有误,x", view);
  EXPECT_FALSE(first->isShown());
  UiDriver driver(loop);
  EXPECT_EQ(driver.overlays(view), std::vector<std::shared_ptr<ProgressOverlay>>{second});
  loop.advance(999ms);
  EXPECT_TRUE(second->isShown());
  loop.advance(1ms);
  EXPECT_FALSE(second->isShown());
  EXPECT_TRUE(view->subviews().empty());
}

TEST_F(OverlayCategoryTest, SpinnerStaysUntilHiddenOnTheSameViewAndNoViewMeansTheWindow) {
  auto page = std::make_shared<View>(Rect(0, 0, 375, 667));
  window()->addSubview(page);
  auto spinner = QVExtension::qv_showProgressHUDAddedToView(page);
  EXPECT_EQ(spinner->mode(), ProgressOverlay::Mode::Indeterminate);
  EXPECT_EQ(spinner->labelText(), "");
  EXPECT_EQ(spinner->contentColor(), Color::white());
  loop.advance(30s);
  QVExtension::qv_hideHUDForView(nullptr);  // the window's, not the page's
  EXPECT_TRUE(spinner->isShown());
  QVExtension::qv_hideHUDForView(page);
  EXPECT_FALSE(spinner->isShown());

  auto onWindow = QVExtension::qv_showProgressHUDAddedToView(nullptr);
  EXPECT_EQ(onWindow->superview(), window());
  QVExtension::qv_hideHUD();
  EXPECT_FALSE(onWindow->isShown());
}

TEST_F(OverlayCategoryTest, WithoutADelegateWindowTheLastWindowHostsAndWithoutAnyNothingShows) {
  auto other = std::make_shared<Window>();
  other->makeKeyAndVisible();
  delegate->window_.reset();
  auto tip = QVExtension::qv_showTips("x");
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->superview(), other);
  other.reset();
  EXPECT_EQ(QVExtension::qv_showTips("x"), nullptr);
  QVExtension::qv_hideHUD();
}

TEST_F(OverlayCategoryTest, SpinnerWithTextUsesTheSmallerFont) {
  auto hud = QVExtension::qv_showProgressHUD("加载中");
  EXPECT_EQ(hud->labelFont(), Font::systemFont(14));
  EXPECT_EQ(hud->mode(), ProgressOverlay::Mode::Indeterminate);
  loop.advance(5s);
  EXPECT_TRUE(hud->isShown());
}
