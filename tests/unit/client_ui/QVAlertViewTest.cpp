#include "client/Expand/Tool/QVAlertView.h"

#include <thread>

#include "ClientUiTest.h"
#include "client/Expand/Category/UIAlertController+QVColor.h"
#include "platform/ui/UiDriver.h"

using namespace platform::ui;
namespace QVColor = UIAlertControllerQVColor;

namespace {
constexpr Color kTheme = Color::rgb(22, 171, 242);
}

using QVAlertViewTest = ClientUiTest;

TEST_F(QVAlertViewTest, TwoButtonsFromAnotherThreadCancelFirst) {
  std::vector<std::string> ran;
  std::thread([&] {
    QVAlertView::qv_showAlertViewWithTitle(
        "退出", "是否退出当前账号?", "退出", "取消", [&] { ran.push_back("confirm"); },
        [&] { ran.push_back("cancel"); });
  }).join();
  UiDriver driver(loop);
  EXPECT_EQ(driver.alert(), nullptr);
  loop.drain();
  auto alert = driver.alert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->alertTitle(), "退出");
  EXPECT_EQ(alert->message(), "\n是否退出当前账号?");
  EXPECT_EQ(QVColor::titleColor(*alert), Color::black());
  EXPECT_EQ(alert->attributedTitle()->runs().front().font, Font::systemFont(16));
  EXPECT_EQ(alert->attributedMessage()->runs().front().font, Font::systemFont(12));
  const auto actions = alert->actions();
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0]->title(), "取消");
  EXPECT_EQ(actions[0]->effectiveTitleColor(), Color::black());
  EXPECT_EQ(actions[1]->title(), "退出");
  EXPECT_EQ(actions[1]->effectiveTitleColor(), kTheme);
  ASSERT_TRUE(driver.tapAlertAction("取消"));
  EXPECT_EQ(ran, std::vector<std::string>{"cancel"});
  EXPECT_EQ(driver.alert(), nullptr);
}

TEST_F(QVAlertViewTest, AnEmptyCancelTitleGivesTheConfirmButtonAlone) {
  bool refreshed = false;
  QVAlertView::qv_showAlertViewWithTitle("温馨提示", "加载失败,请检查网络后刷新!", "刷新", "",
                                         [&] { refreshed = true; }, {});
  loop.drain();
  UiDriver driver(loop);
  auto alert = driver.alert();
  ASSERT_TRUE(alert);
  ASSERT_EQ(alert->actions().size(), 1u);
  EXPECT_EQ(alert->actions()[0]->effectiveTitleColor(), kTheme);
  ASSERT_TRUE(driver.tap("刷新"));
  EXPECT_TRUE(refreshed);
}

TEST_F(QVAlertViewTest, AMissingMessageStaysMissingAndShortFormsHaveNoBlocks) {
  QVAlertView::qv_showAlertViewWithTitle("提示", std::nullopt, "确定");
  loop.drain();
  UiDriver driver(loop);
  auto alert = driver.alert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), std::nullopt);
  EXPECT_EQ(alert->attributedMessage(), std::nullopt);
  EXPECT_TRUE(driver.tapAlertAction("确定"));
}

TEST_F(QVAlertViewTest, DestructiveActionsKeepTheirColourAndTintReachesTheOthers) {
  auto plain = AlertAction::make("a", AlertAction::Style::Default);
  auto destructive = AlertAction::make("b", AlertAction::Style::Destructive);
  QVColor::setTextColor(*destructive, Color::black());
  EXPECT_EQ(QVColor::textColor(*destructive), std::nullopt);
  EXPECT_EQ(destructive->effectiveTitleColor(), Color::rgb(255, 59, 48));

  QVColor::install();
  auto alert = std::make_shared<AlertController>("t", std::nullopt);
  alert->addAction(plain);
  alert->addAction(destructive);
  QVColor::setTitleColor(*alert, std::nullopt);
  EXPECT_EQ(alert->attributedTitle(), std::nullopt);
  window()->rootViewController()->presentViewController(alert, false);
  loop.drain();
  EXPECT_EQ(plain->titleTextColor(), std::nullopt);  // no tint: nothing changes
  QVColor::setTintColor(*alert, Color::white());
  alert->view()->setNeedsLayout();
  loop.drain();
  EXPECT_EQ(plain->effectiveTitleColor(), Color::white());
  EXPECT_EQ(destructive->effectiveTitleColor(), Color::rgb(255, 59, 48));
}
