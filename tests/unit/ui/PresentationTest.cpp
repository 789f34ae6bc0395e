/*
 * These tests show alerts, progress overlays and popups over a root screen and drive them as a
 * user would. UiDriver finds and taps controls, the virtual clock in the loop moves time, and a
 * shared call log shows which controllers appeared or disappeared. The fixture puts the root in a
 * key window before each test, so each test starts with nothing presented.
 */
#include "RecordingController.h"
#include "UiTestSupport.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/PopupController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Window.h"

using namespace platform::ui;
using namespace std::chrono_literals;

class PresentationTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    root = std::make_shared<RecordingController>("root", &log);
    window->setRootViewController(root);
    // Drops the root's own loading and appearance calls, so that a test sees just what its
    // presentation caused.
    log.clear();
  }
  void TearDown() override {
    // The hook is shared by all alerts and may capture a test's locals by reference, so it must
    // not outlast the test.
    AlertController::setLayoutHook({});
    UiTest::TearDown();
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<RecordingController> root;
  CallLog log;
  UiDriver driver{loop};
};

// The alert is taken down before the handler runs, so a handler may present something else from
// the same screen.
TEST_F(PresentationTest, AlertActionClosesThenRunsItsHandler) {
  auto alert = std::make_shared<AlertController>("退出", "\n是否退出当前账号?");
  std::vector<std::string> order;
  alert->addAction(AlertAction::make("退出", AlertAction::Style::Default, [&](AlertAction&) {
    // The text is chosen when the handler runs: with the alert still up, presentedViewController()
    // would not be null and the other text would be recorded.
    order.push_back(root->presentedViewController() ? "handler while shown" : "handler after close");
  }));
  alert->addAction(AlertAction::make("取消", AlertAction::Style::Cancel));
  root->presentViewController(alert, true);
  EXPECT_TRUE(log.empty());  // an alert does not take the screen away
  ASSERT_EQ(driver.alert(), alert);
  ASSERT_EQ(alert->actions().size(), 2u);
  EXPECT_EQ(alert->actions()[0]->title(), "取消");  // the cancel one stands first of two
  ASSERT_TRUE(driver.tapAlertAction("退出"));
  EXPECT_EQ(order, std::vector<std::string>{"handler after close"});
  EXPECT_EQ(driver.alert(), nullptr);
}

// The hook changes the actions, and the change has to show on the real button in the view tree.
// Tapping that button must do the same as choosing the action: run the handler and close the
// alert.
TEST_F(PresentationTest, AlertButtonsInTheTreeAndTheLayoutHookReachEveryAlert) {
  int hooked = 0;
  AlertController::setLayoutHook([&](AlertController& a) {
    ++hooked;
    for (auto& action : a.actions()) action->setTitleTextColor(Color::black());
  });
  auto alert = std::make_shared<AlertController>("温馨提示", "\n加载失败,请检查网络后刷新!");
  bool refreshed = false;
  alert->addAction(
      AlertAction::make("刷新", AlertAction::Style::Default, [&](AlertAction&) { refreshed = true; }));
  root->presentViewController(alert, true);
  // Lets pending layout run, so the hook has been applied before the button's colour is read.
  loop.drain();
  // The number of layout passes is not part of the contract, so one call or more will do.
  EXPECT_GE(hooked, 1);
  auto button = std::dynamic_pointer_cast<Button>(driver.findByTitle("刷新"));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->currentTitleColor(), Color::black());
  ASSERT_TRUE(driver.tap(button));
  EXPECT_TRUE(refreshed);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(PresentationTest, TheScreenUnderAnAlertCannotBeTouched) {
  auto button = std::make_shared<Button>(Button::Type::Custom, Rect(10, 10, 50, 50));
  root->view()->addSubview(button);
  int taps = 0;
  button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
  auto alert = std::make_shared<AlertController>("t", std::nullopt);
  alert->addAction(AlertAction::make("好", AlertAction::Style::Default));
  root->presentViewController(alert, false);
  EXPECT_FALSE(driver.tap(button));
  ASSERT_TRUE(driver.tapAlertAction("好"));
  EXPECT_TRUE(driver.tap(button));
  // Two taps were tried, but only the one after the alert closed reached the button.
  EXPECT_EQ(taps, 1);
}

// An overlay blocks its host until it is hidden. hideOn reports whether there was one to hide, so
// the second call returns false.
TEST_F(PresentationTest, OverlaySpinnerStaysUntilHiddenAndTipsHideAfterTheirDelay) {
  auto host = root->view();
  auto content = std::make_shared<Button>(Button::Type::Custom, Rect(0, 0, 50, 50));
  host->addSubview(content);
  auto spinner = ProgressOverlay::showOn(host, true);
  EXPECT_FALSE(driver.tap(content));  // the overlay takes the touches
  EXPECT_EQ(ProgressOverlay::overlayFor(*host), spinner);
  loop.advance(10s);
  EXPECT_TRUE(spinner->isShown());
  EXPECT_TRUE(ProgressOverlay::hideOn(*host, true));
  // The overlay has left its host as soon as hideOn returns, even when animation was asked for.
  EXPECT_FALSE(spinner->superview());
  EXPECT_TRUE(driver.tap(content));
  EXPECT_FALSE(ProgressOverlay::hideOn(*host, true));

  auto tip = ProgressOverlay::showOn(host, true);
  tip->setMode(ProgressOverlay::Mode::Text);
  tip->setLabelText("分享成功!");
  tip->hideAfter(1s, true);
  // Virtual time allows an exact check of the limit: at 999 ms the tip is still there, and one
  // more millisecond completes the second and removes it.
  loop.advance(999ms);
  EXPECT_EQ(driver.overlays(host).size(), 1u);
  loop.advance(1ms);
  EXPECT_TRUE(driver.overlays(host).empty());
}

// Follows one popup from presentation through a push and a pop to its closing, which comes from
// popping the last page.
TEST_F(PresentationTest, PopupIsSizedByItsPageAndClosesWhenItsOnlyPageIsPopped) {
  auto page = std::make_shared<RecordingController>("page", &log);
  page->setTitle("用户协议");
  page->setPreferredContentSize(Size{375 - 40, 380});
  auto popup = std::make_shared<PopupController>(page);
  popup->setStyle(PopupController::Style::FormSheet);
  int dimTaps = 0;
  // The popup owns the background view, which holds the recogniser and its closure. A strong
  // pointer in the closure would form a cycle and keep the popup alive.
  std::weak_ptr<PopupController> weak = popup;
  popup->backgroundView()->addGestureRecognizer(
      std::make_shared<TapGestureRecognizer>([&, weak](GestureRecognizer&) {
        ++dimTaps;
        if (auto p = weak.lock()) p->popViewController(true);
      }));
  popup->presentInViewController(root);
  // No root entry appears in the log, so the popup does not count as taking the screen away.
  EXPECT_EQ(log, (CallLog{"page.viewDidLoad", "page.willAppear", "page.didAppear"}));
  EXPECT_EQ(PopupController::of(*page), popup);
  // The box is the page plus a 44 high bar: 380 + 44 = 424. It is centred on a 375 by 667 screen,
  // so x is (375 - 335) / 2 = 20 and y is (667 - 424) / 2 = 121.5.
  EXPECT_EQ(popup->containerView()->frame(), Rect(20, (667 - 424) / 2.0, 335, 424));
  EXPECT_EQ(page->view()->frame().size, (Size{335, 380}));
  EXPECT_EQ(popup->navigationBar()->topItem()->title(), "用户协议");
  EXPECT_EQ(popup->navigationBar()->titleLabel()->superview(), popup->navigationBar());
  EXPECT_TRUE(popup->navigationBar()->backControl()->isHidden());

  // A second page shows the bar's back control, which a tap where it lies pops.
  auto next = std::make_shared<ViewController>();
  next->setPreferredContentSize(Size{375 - 40, 380});
  popup->pushViewController(next, true);
  const auto back = popup->navigationBar()->backControl();
  ASSERT_FALSE(back->isHidden());
  // A null target converts to window coordinates, which tapAt takes. The tap is aimed at the place
  // and not at the object, so something lying over the control would make it fail.
  const Rect backFrame = back->convertRectToView(back->bounds(), nullptr);
  ASSERT_TRUE(driver.tapAt(Point{backFrame.midX(), backFrame.midY()}));
  EXPECT_EQ(popup->topViewController(), page);
  EXPECT_TRUE(back->isHidden());

  // The box spans x from 20 to 355 and y from 121.5 to 545.5, so this point is on the page while
  // (5, 5) below is outside it.
  ASSERT_TRUE(driver.tapAt(Point{200, 200}));  // inside the box: nothing
  EXPECT_EQ(dimTaps, 0);
  ASSERT_TRUE(driver.tapAt(Point{5, 5}));  // on the dim
  EXPECT_EQ(dimTaps, 1);
  EXPECT_FALSE(popup->isPresented());
  EXPECT_EQ(root->presentedViewController(), nullptr);

  // The root can present again once the first popup is gone, and dismiss() closes a popup without
  // popping its page.
  auto again = std::make_shared<PopupController>(std::make_shared<ViewController>());
  again->presentInViewController(root);
  EXPECT_TRUE(again->isPresented());
  again->dismiss();
  EXPECT_FALSE(again->isPresented());
}
