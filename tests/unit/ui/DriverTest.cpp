/*
 * Checks that simulated touches arrive only where a finger's would, and that what they set off
 * (button actions, toasts, keyboard focus, gesture recognizers, navigation bar items) follows. The
 * fixture puts one button in a box on a key window and counts its taps. Tests then change that
 * scene and touch it through the driver, either by naming a view or by giving a point of the
 * window. Toasts and timing run on the fixture's loop, which moves only when a test advances it.
 */
#include "platform/ui/UiDriver.h"

#include "UiTestSupport.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowHud.h"

using namespace platform::ui;
using namespace std::chrono_literals;

// The button covers (20, 120) to (120, 164) in the window, as the box starts at y 100. Tests that
// tap by point or add views to the box rely on that place.
class DriverTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    // The keyboard manager is shared by the whole process, so its settings are reset before and
    // after each test; otherwise the one that enables it would alter the tests that follow.
    KeyboardManager::shared().reset();
    window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(std::make_shared<ViewController>());
    box = std::make_shared<View>(Rect(0, 100, 375, 200));
    window->rootViewController()->view()->addSubview(box);
    button = std::make_shared<Button>(Button::Type::Custom, Rect(20, 20, 100, 44));
    button->setTitle("登录", ControlState::Normal);
    button->addAction(ControlEvent::TouchUpInside, [this](Control&) { ++taps; });
    box->addSubview(button);
  }
  void TearDown() override {
    // Reset before the base class takes down its own part, the reverse of the order in SetUp.
    KeyboardManager::shared().reset();
    UiTest::TearDown();
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<View> box;
  std::shared_ptr<Button> button;
  int taps = 0;
  // The loop belongs to the base class and is therefore constructed before the driver that takes
  // it.
  UiDriver driver{loop};
};

// Each case puts a single obstacle in the way, expects the tap to fail without reaching the
// action, then takes the obstacle away. An undo that left something behind would make the later
// cases pass for the wrong reason.
TEST_F(DriverTest, TapsReachOnlyWhatAFingerCould) {
  struct Case {
    const char* name;
    std::function<void(DriverTest&)> arrange;
    std::function<void(DriverTest&)> undo;
  };
  const std::vector<Case> cases{
      {"hidden ancestor", [](DriverTest& t) { t.box->setHidden(true); },
       [](DriverTest& t) { t.box->setHidden(false); }},
      {"transparent ancestor", [](DriverTest& t) { t.box->setAlpha(0); },
       [](DriverTest& t) { t.box->setAlpha(1); }},
      {"ancestor without touches", [](DriverTest& t) { t.box->setUserInteractionEnabled(false); },
       [](DriverTest& t) { t.box->setUserInteractionEnabled(true); }},
      {"disabled control", [](DriverTest& t) { t.button->setEnabled(false); },
       [](DriverTest& t) { t.button->setEnabled(true); }},
      {"spinner mask", [](DriverTest&) { WindowHud::shared().showSpinner("加载中...", true); },
       [](DriverTest&) { WindowHud::shared().hideSpinner(); }},
      {"removed", [](DriverTest& t) { t.button->removeFromSuperview(); },
       [](DriverTest& t) { t.box->addSubview(t.button); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(*this);
    EXPECT_FALSE(driver.tap(button));
    EXPECT_EQ(taps, 0);
    c.undo(*this);
  }
  WindowHud::shared().showSpinner("加载中...", false);  // no mask: touches pass
  EXPECT_TRUE(driver.tap("登录"));
  EXPECT_EQ(taps, 1);
  // The point is (30, 30) in the box and so 10 points inside the button on both axes; this tap
  // goes by place, not by title.
  EXPECT_TRUE(driver.tapAt(Point{30, 130}));
  EXPECT_EQ(taps, 2);
}

TEST_F(DriverTest, ToastsLastAboutTwoSecondsAndATouchHidesOne) {
  WindowHud::shared().showToast("密码不得少于6位!");
  WindowHud::shared().showToast("密码不得少于6位!");
  EXPECT_EQ(driver.visibleToasts().size(), 2u);  // every call a new toast
  // A touched toast disappears at once, with no time passing on the loop.
  ASSERT_TRUE(driver.tapToast(0));
  EXPECT_EQ(driver.visibleToasts().size(), 1u);
  // Neither showing nor tapping has moved the clock, so the remaining toast is still there at 1799
  // ms and gone at exactly 1800.
  loop.advance(1799ms);
  EXPECT_EQ(driver.visibleToasts().size(), 1u);
  loop.advance(1ms);
  EXPECT_TRUE(driver.visibleToasts().empty());
  // The history keeps toasts after they are gone, both the one that was tapped and the one that
  // ran out.
  EXPECT_EQ(driver.toastHistory().size(), 2u);
}

// The fields are added as second, first, hidden, but lie at y 80, 140 and 110. Stepping follows
// their place on screen, not the order of the subviews, and passes over the hidden one in the
// middle.
TEST_F(DriverTest, KeyboardManagerStepsThroughFieldsAndATapOutsideEnds) {
  auto& keyboard = KeyboardManager::shared();
  keyboard.setEnabled(true);
  keyboard.setResignsOnTouchOutside(true);
  keyboard.setAutoToolbarEnabled(true);
  auto first = std::make_shared<TextField>(Rect(20, 80, 300, 40));
  auto second = std::make_shared<TextField>(Rect(20, 140, 300, 40));
  auto hidden = std::make_shared<TextField>(Rect(20, 110, 300, 40));
  hidden->setHidden(true);
  first->setPlaceholder("请输入用户名");
  second->setPlaceholder("请输入密码");
  second->setSecureTextEntry(true);
  box->addSubview(second);
  box->addSubview(first);
  box->addSubview(hidden);
  ASSERT_TRUE(driver.typeInto(first, "user"));
  // The toolbar takes its title from the placeholder of the field being edited.
  EXPECT_EQ(keyboard.toolbarTitle(), "请输入用户名");
  EXPECT_FALSE(keyboard.goPrevious());
  EXPECT_TRUE(keyboard.goNext());  // skips the hidden field
  EXPECT_TRUE(second->isFirstResponder());
  // No field is named here: the text goes to whichever one is first responder, which goNext has
  // just made the second.
  ASSERT_TRUE(driver.type("secret1"));
  const auto tree = driver.dump();
  EXPECT_EQ(tree.find("secret1"), std::string::npos);
  // The dump gives the frame in the superview's coordinates, hence y 140 and not 240, and puts a
  // fixed word in place of the masked text.
  EXPECT_NE(tree.find("TextField (20,140,300,40) text=\"(secure)\""), std::string::npos) << tree;
  ASSERT_TRUE(driver.tap(button));  // outside the field
  EXPECT_FALSE(second->isFirstResponder());
  EXPECT_EQ(keyboard.coveredHeight(), 0);
}

namespace {
// Lets the recognizer have a touch only if the view that was hit isn't a Control, so a button
// inside the recognizer's view keeps its own taps. The flag turns every touch away.
class RefuseControls : public GestureRecognizerDelegate {
 public:
  bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, View& hit, Point) override {
    return dynamic_cast<Control*>(&hit) == nullptr && !refuseAll;
  }
  bool refuseAll = false;
};
}  // namespace

TEST_F(DriverTest, ATapRecognizerUpTheTreeTakesTapsItsDelegateAllows) {
  auto plain = std::make_shared<View>(Rect(200, 20, 50, 50));
  box->addSubview(plain);
  int recognized = 0;
  Point where;
  auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer& g) {
    ++recognized;
    where = g.location();
  });
  auto gate = std::make_shared<RefuseControls>();
  tap->setDelegate(gate);
  box->addGestureRecognizer(tap);
  ASSERT_TRUE(driver.tap(plain));
  EXPECT_EQ(recognized, 1);
  // The centre of the plain view, (200 + 25, 20 + 25), measured in the box that holds the
  // recognizer and not in the window.
  EXPECT_EQ(where, (Point{225, 45}));  // in the recognizer's view
  ASSERT_TRUE(driver.tap(button));     // the button takes its own tap
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(recognized, 1);
  gate->refuseAll = true;
  // The tap still succeeds, because it landed on a view; only the count tells whether the
  // recognizer took it.
  ASSERT_TRUE(driver.tap(plain));
  EXPECT_EQ(recognized, 1);
  tap->setEnabled(false);
  // The delegate is willing again, so the unchanged count below can come only from the recognizer
  // being disabled.
  gate->refuseAll = false;
  ASSERT_TRUE(driver.tap(plain));
  EXPECT_EQ(recognized, 1);
}

// A page pushed onto a stack on screen, whose bar shows its items as subviews where a finger finds them.
TEST_F(DriverTest, BarItemsOfEveryKindAreTheBarsSubviewsAndTakeTheTapsWhereTheyLie) {
  auto nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
  window->setRootViewController(nav);
  auto page = std::make_shared<ViewController>();
  page->setTitle("普通注册");
  int titled = 0;
  int imaged = 0;
  int custom = 0;
  // A negative space pulls the items after it towards the edge, so it has to stand before the
  // custom view in the list.
  auto space = BarButtonItem::fixedSpace(-10);
  auto arrow = std::make_shared<Button>(Button::Type::Custom, Rect(0, 0, 30, 30));
  arrow->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++custom; });
  // The button sits inside a plain view, so a tap on this item must find its way down to a child
  // of the custom view.
  auto holder = std::make_shared<View>(arrow->bounds());
  holder->addSubview(arrow);
  auto back = BarButtonItem::withCustomView(holder);
  auto title = BarButtonItem::withTitle("完成", [&] { ++titled; });
  auto image =
      BarButtonItem::withImage(std::make_shared<Image>("ic_cancel", "", Size{22, 22}, 1), [&] { ++imaged; });
  page->navigationItem().setLeftBarButtonItems({space, back});
  page->navigationItem().setRightBarButtonItems({title, image});
  nav->pushViewController(page, false);
  const auto bar = nav->navigationBar();
  const double barTop = bar->frame().y();

  // The space moves the custom view 10 points left of the margin; right items stand from the right edge.
  EXPECT_EQ(holder->superview(), bar);
  // The 30-point view is centred in 44 points of height: (44 - 30) / 2 = 7.
  EXPECT_EQ(holder->convertRectToView(holder->bounds(), nullptr),
            Rect(NavigationBar::kMargin - 10, barTop + 7, 30, 30));
  const Rect titleFrame = title->view()->frame();
  // Right items are laid out from the edge inwards: the first in the list is the outermost and the
  // next stands one spacing to its left.
  EXPECT_EQ(titleFrame.maxX(), 375 - NavigationBar::kMargin);
  EXPECT_EQ(image->view()->frame().maxX(), titleFrame.x() - NavigationBar::kItemSpacing);
  // The picture is 22 points square, but the item's touch area is 44.
  EXPECT_EQ(image->view()->frame().size, (Size{44, 44}));
  EXPECT_EQ(bar->titleLabel()->text(), "普通注册");
  EXPECT_EQ(bar->titleLabel()->frame().midX(), 375 / 2.0);
  EXPECT_FALSE(bar->showsBackControl());  // the page has left items of its own

  // Holds a pointer to the counter, not its value, so the loop reads the count as it stands after
  // each tap.
  struct Case {
    const char* name;
    BarButtonItemPtr item;
    const int* counter;
  };
  for (const auto& c :
       {Case{"custom view", back, &custom}, Case{"title", title, &titled}, Case{"image", image, &imaged}}) {
    SCOPED_TRACE(c.name);
    const int before = *c.counter;
    // Each item is tapped twice, once by item and once by place, so every counter ends at 2. The
    // check on the disabled title item below depends on that number.
    ASSERT_TRUE(driver.tapBarItem(c.item));
    EXPECT_EQ(*c.counter, before + 1);
    // The same place of the window, found through the hit-test from the window down.
    const Rect frame = c.item->view()->convertRectToView(c.item->view()->bounds(), nullptr);
    ASSERT_TRUE(driver.tapAt(Point{frame.midX(), frame.midY()}));
    EXPECT_EQ(*c.counter, before + 2);
  }
  title->setEnabled(false);
  EXPECT_FALSE(driver.tapBarItem(title));
  EXPECT_EQ(titled, 2);
  EXPECT_FALSE(driver.tapBarItem(space));  // a space shows nothing

  // New items replace the old ones in the bar at once; without left items the back control shows and pops.
  page->navigationItem().setLeftBarButtonItems({});
  EXPECT_FALSE(holder->superview());
  EXPECT_FALSE(driver.tapBarItem(back));
  ASSERT_TRUE(bar->showsBackControl());
  EXPECT_FALSE(bar->backControl()->isHidden());
  const Rect backFrame = bar->backControl()->convertRectToView(bar->backControl()->bounds(), nullptr);
  // The tap pops the page at once. Only the root remains, so there is nothing to go back to: the
  // back control hides and the popped page's items leave the bar.
  ASSERT_TRUE(driver.tapAt(Point{backFrame.midX(), backFrame.midY()}));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_TRUE(bar->backControl()->isHidden());
  EXPECT_FALSE(title->view()->superview());
}
