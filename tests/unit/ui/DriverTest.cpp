#include "platform/ui/UiDriver.h"

#include "UiTestSupport.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowHud.h"

using namespace platform::ui;
using namespace std::chrono_literals;

class DriverTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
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
    KeyboardManager::shared().reset();
    UiTest::TearDown();
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<View> box;
  std::shared_ptr<Button> button;
  int taps = 0;
  UiDriver driver{loop};
};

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
  EXPECT_TRUE(driver.tapAt(Point{30, 130}));
  EXPECT_EQ(taps, 2);
}

TEST_F(DriverTest, ToastsLastAboutTwoSecondsAndATouchHidesOne) {
  WindowHud::shared().showToast("密码不得少于6位!");
  WindowHud::shared().showToast("密码不得少于6位!");
  EXPECT_EQ(driver.visibleToasts().size(), 2u);  // every call a new toast
  ASSERT_TRUE(driver.tapToast(0));
  EXPECT_EQ(driver.visibleToasts().size(), 1u);
  loop.advance(1799ms);
  EXPECT_EQ(driver.visibleToasts().size(), 1u);
  loop.advance(1ms);
  EXPECT_TRUE(driver.visibleToasts().empty());
  EXPECT_EQ(driver.toastHistory().size(), 2u);
}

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
  EXPECT_EQ(keyboard.toolbarTitle(), "请输入用户名");
  EXPECT_FALSE(keyboard.goPrevious());
  EXPECT_TRUE(keyboard.goNext());  // skips the hidden field
  EXPECT_TRUE(second->isFirstResponder());
  ASSERT_TRUE(driver.type("secret1"));
  const auto tree = driver.dump();
  EXPECT_EQ(tree.find("secret1"), std::string::npos);
  EXPECT_NE(tree.find("TextField (20,140,300,40) text=\"(secure)\""), std::string::npos) << tree;
  ASSERT_TRUE(driver.tap(button));  // outside the field
  EXPECT_FALSE(second->isFirstResponder());
  EXPECT_EQ(keyboard.coveredHeight(), 0);
}

namespace {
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
  EXPECT_EQ(where, (Point{225, 45}));  // in the recognizer's view
  ASSERT_TRUE(driver.tap(button));     // the button takes its own tap
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(recognized, 1);
  gate->refuseAll = true;
  ASSERT_TRUE(driver.tap(plain));
  EXPECT_EQ(recognized, 1);
  tap->setEnabled(false);
  gate->refuseAll = false;
  ASSERT_TRUE(driver.tap(plain));
  EXPECT_EQ(recognized, 1);
}

TEST_F(DriverTest, BarItemsOfEveryKind) {
  int titled = 0;
  auto title = BarButtonItem::withTitle("完成", [&] { ++titled; });
  auto space = BarButtonItem::fixedSpace(-10);
  NavigationItem item;
  item.setLeftBarButtonItems({space, title});
  EXPECT_EQ(item.leftBarButtonItem(), space);
  EXPECT_EQ(space->width(), -10);
  ASSERT_TRUE(driver.tapBarItem(title));
  EXPECT_EQ(titled, 1);
  title->setEnabled(false);
  EXPECT_FALSE(driver.tapBarItem(title));
  EXPECT_TRUE(driver.tapBarItem(space));  // nothing happens
  EXPECT_EQ(titled, 1);
  item.setRightBarButtonItem(nullptr);
  EXPECT_TRUE(item.rightBarButtonItems().empty());
  auto custom = BarButtonItem::withCustomView(std::make_shared<View>());
  EXPECT_FALSE(driver.tapBarItem(custom));  // no control inside
}
