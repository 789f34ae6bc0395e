#include "RecordingController.h"
#include "UiTestSupport.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Window.h"

using namespace platform::ui;

class ContainersTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    window = std::make_shared<Window>();
    window->makeKeyAndVisible();
  }
  std::shared_ptr<Window> window;
  CallLog log;
};

TEST_F(ContainersTest, PushAndPopRunAppearanceInOrder) {
  auto root = std::make_shared<RecordingController>("root", &log);
  root->setTitle("登录");
  auto nav = std::make_shared<NavigationController>(root);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_TRUE(log.empty());  // in the stack, its view not loaded yet
  window->setRootViewController(nav);
  EXPECT_EQ(log, (CallLog{"root.viewDidLoad", "root.willAppear", "root.didAppear"}));
  EXPECT_EQ(root->navigationController(), nav);
  EXPECT_FALSE(nav->navigationBar()->showsBackControl());

  log.clear();
  auto next = std::make_shared<RecordingController>("next", &log);
  nav->pushViewController(next, true);
  EXPECT_EQ(log, (CallLog{"next.viewDidLoad", "root.willDisappear", "next.willAppear", "root.didDisappear",
                          "next.didAppear"}));
  EXPECT_EQ(nav->topViewController(), next);
  EXPECT_TRUE(nav->navigationBar()->showsBackControl());
  EXPECT_FALSE(root->view()->superview());
  nav->pushViewController(next, true);  // already there
  EXPECT_EQ(nav->viewControllers().size(), 2u);

  log.clear();
  std::weak_ptr<ViewController> gone = next;
  next.reset();
  EXPECT_TRUE(nav->popViewController(true));
  EXPECT_EQ(log, (CallLog{"next.willDisappear", "root.willAppear", "next.didDisappear", "root.didAppear"}));
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(nav->popViewController(true), nullptr);  // the root stays
}

TEST_F(ContainersTest, PopToRootDropsEveryPage) {
  auto nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
  window->setRootViewController(nav);
  nav->pushViewController(std::make_shared<ViewController>(), false);
  nav->pushViewController(std::make_shared<RecordingController>("top", &log), false);
  log.clear();
  EXPECT_EQ(nav->popToRootViewController(true).size(), 2u);
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(log, (CallLog{"top.willDisappear", "top.didDisappear"}));
}

TEST_F(ContainersTest, TabPagesLoadWhenFirstShownAndBarHidesForPushedPages) {
  auto tabs = std::make_shared<TabBarController>();
  auto first = std::make_shared<RecordingController>("first", &log);
  auto second = std::make_shared<RecordingController>("second", &log);
  auto nav = std::make_shared<NavigationController>(second);
  first->setTitle("首页");
  nav->setTitle("游戏");
  tabs->setViewControllers({first, nav});
  EXPECT_TRUE(log.empty());
  window->setRootViewController(tabs);
  EXPECT_EQ(log, (CallLog{"first.viewDidLoad", "first.willAppear", "first.didAppear"}));
  EXPECT_FALSE(second->isViewLoaded());
  EXPECT_EQ(tabs->tabBar()->items().size(), 2u);
  EXPECT_EQ(tabs->tabBar()->items()[1]->title(), "游戏");

  tabs->tabBar()->setSelectedTitleColor(Color::rgb(22, 171, 242));
  log.clear();
  tabs->selectTab(1);
  EXPECT_EQ(log, (CallLog{"second.viewDidLoad", "first.willDisappear", "second.willAppear",
                          "first.didDisappear", "second.didAppear"}));
  EXPECT_EQ(tabs->tabBar()->titleColorForItem(1), Color::rgb(22, 171, 242));
  EXPECT_EQ(tabs->tabBar()->titleColorForItem(0), std::nullopt);
  EXPECT_EQ(second->tabBarController(), tabs);

  auto pushed = std::make_shared<ViewController>();
  pushed->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(pushed, true);
  EXPECT_TRUE(tabs->isTabBarHidden());
  nav->popViewController(true);
  EXPECT_FALSE(tabs->isTabBarHidden());
}

TEST_F(ContainersTest, ATouchOnTheTabBarSelectsTheItemUnderIt) {
  auto tabs = std::make_shared<TabBarController>();
  std::vector<std::shared_ptr<ViewController>> pages;
  for (int i = 0; i < 5; ++i) pages.push_back(std::make_shared<ViewController>());
  tabs->setViewControllers(pages);
  window->setRootViewController(tabs);
  const Rect bar = tabs->tabBar()->convertRectToView(tabs->tabBar()->bounds(), nullptr);
  const double item = bar.width() / 5;
  struct Case {
    double x;
    int selected;
  };
  for (const Case c : {Case{item * 3.5, 3}, Case{1, 0}, Case{bar.width() - 1, 4}, Case{item * 2 + 1, 2}}) {
    ASSERT_TRUE(TouchDispatcher::tapAt(window, Point{c.x, bar.midY()}).ok());
    EXPECT_EQ(tabs->selectedIndex(), c.selected) << c.x;
    EXPECT_TRUE(pages[c.selected]->isViewLoaded());
  }
  // A touch above the bar is the page's, not the bar's.
  TouchDispatcher::tapAt(window, Point{item * 0.5, bar.y() - 5});
  EXPECT_EQ(tabs->selectedIndex(), 2);
}

namespace {
// Lets the pan start only while the stack holds more than one page, as the client's full-screen pan does.
class StackDepthGate : public GestureRecognizerDelegate {
 public:
  explicit StackDepthGate(std::weak_ptr<NavigationController> nav) : nav_(std::move(nav)) {}
  bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, View&, Point) override {
    auto nav = nav_.lock();
    return nav && nav->viewControllers().size() > 1;
  }

 private:
  std::weak_ptr<NavigationController> nav_;
};
}  // namespace

TEST_F(ContainersTest, APanAnywhereDrivesTheInteractivePop) {
  auto nav = std::make_shared<NavigationController>(std::make_shared<RecordingController>("root", &log));
  window->setRootViewController(nav);
  nav->interactivePopGestureRecognizer()->setEnabled(false);
  std::weak_ptr<NavigationController> weak = nav;
  auto pan = std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& g) {
    if (auto n = weak.lock()) n->handleNavigationTransition(g);
  });
  auto gate = std::make_shared<StackDepthGate>(nav);
  pan->setDelegate(gate);
  nav->view()->addGestureRecognizer(pan);
  UiDriver driver(loop);

  EXPECT_FALSE(driver.pan(Point{180, 300}, Point{300, 0}, Point{800, 0}));  // only the root: refused

  nav->pushViewController(std::make_shared<RecordingController>("page", &log), true);
  log.clear();
  ASSERT_TRUE(driver.pan(Point{180, 300}, Point{100, 0}, Point{0, 0}));  // short and slow: cancelled
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_EQ(log, (CallLog{"page.willDisappear", "root.willAppear", "root.willDisappear", "page.willAppear",
                          "root.didDisappear", "page.didAppear"}));
  EXPECT_EQ(nav->topViewController()->view()->frame().x(), 0);

  log.clear();
  ASSERT_TRUE(driver.pan(Point{180, 300}, Point{250, 0}, Point{100, 0}));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(log, (CallLog{"page.willDisappear", "root.willAppear", "page.didDisappear", "root.didAppear"}));
}

TEST_F(ContainersTest, TheSystemEdgeSwipeStartsOnlyAtTheEdge) {
  auto nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
  window->setRootViewController(nav);
  nav->pushViewController(std::make_shared<ViewController>(), false);
  UiDriver driver(loop);
  ASSERT_TRUE(driver.pan(Point{180, 300}, Point{300, 0}, Point{900, 0}));
  EXPECT_EQ(nav->viewControllers().size(), 2u);
  ASSERT_TRUE(driver.pan(Point{5, 300}, Point{40, 0}, Point{900, 0}));  // fast: pops however short
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(ContainersTest, LeavingAScreenAnyWayTellsIt) {
  auto root = std::make_shared<RecordingController>("root", &log);
  auto nav = std::make_shared<NavigationController>(root);
  window->setRootViewController(nav);
  auto modal = std::make_shared<RecordingController>("modal", &log);
  log.clear();
  root->presentViewController(modal, true);
  EXPECT_EQ(log.front(), "root.willDisappear");
  EXPECT_EQ(nav->appearance(), ViewController::Appearance::Disappeared);
  log.clear();
  modal->dismissViewController(true);
  EXPECT_EQ(log, (CallLog{"modal.willDisappear", "root.willAppear", "modal.didDisappear", "root.didAppear"}));
}

TEST_F(ContainersTest, ReplacingATabBarReleasesItsPagesAndTheirStacks) {
  std::weak_ptr<ViewController> oldTabs, page, pushed;
  {
    auto tabs = std::make_shared<TabBarController>();
    auto home = std::make_shared<ViewController>();
    auto nav = std::make_shared<NavigationController>(home);
    tabs->setViewControllers(
        {nav, std::make_shared<NavigationController>(std::make_shared<ViewController>())});
    window->setRootViewController(tabs);
    auto next = std::make_shared<ViewController>();
    nav->pushViewController(next, true);
    oldTabs = tabs;
    page = home;
    pushed = next;
  }
  window->setRootViewController(std::make_shared<TabBarController>());
  loop.drain();
  EXPECT_TRUE(oldTabs.expired());
  EXPECT_TRUE(page.expired());
  EXPECT_TRUE(pushed.expired());
}
