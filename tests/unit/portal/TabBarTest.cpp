/*
 * Drives the root tab bar and its navigation controllers on the headless application. Tab bar
 * tests put the bar on the window through its queued reset, then select tabs, filters or bar items
 * and compare the addresses that reached the transport, in order. The navigation tests use plain
 * screens in place of pages and check the back button and the pan. Loads may start on a later turn
 * of the queue, so tests call settle() before they read requests, and skip it where they want the
 * state in between.
 */
#include "client/Class/My/C/QVGameViewController.h"
#include "client/Class/My/C/QVGiftViewController.h"
#include "client/Class/My/C/QVHomeViewController.h"
#include "client/Class/My/C/QVServersViewController.h"
#include "client/Class/My/C/QVUserViewController.h"
#include "client/Config/FoundationClass/QVRootNavigationController.h"
#include "client/Config/FoundationClass/QVRootTabBarController.h"
#include "platform/ui/UiDriver.h"
#include "tests/unit/portal/PortalTestSupport.h"

namespace {

class TabBarTest : public PortalTest {
 protected:
  // Gives null when the reset put no tab bar on the window. Otherwise the first tab's page has
  // finished loading on return, so its request is already in the record.
  std::shared_ptr<QVRootTabBarController> showTabBar() {
    QVRootTabBarController::resetRootTabBar();
    loop.drain();
    auto tabs = std::dynamic_pointer_cast<QVRootTabBarController>(window()->rootViewController());
    if (tabs) settle();
    return tabs;
  }
  // Gives null when the tab holds no navigation controller or its top page is not a Page; a base
  // class such as QVWebViewController fits each tab. An index past the last tab throws.
  template <typename Page>
  std::shared_ptr<Page> pageAt(QVRootTabBarController& tabs, size_t index) {
    auto nav = std::dynamic_pointer_cast<QVRootNavigationController>(tabs.viewControllers().at(index));
    return nav ? std::dynamic_pointer_cast<Page>(nav->topViewController()) : nullptr;
  }
  // The transport's record is not cleared within a test, so this list covers the whole test so far
  // and expectations spell out its history.
  std::vector<std::string> requestedURLs() {
    std::vector<std::string> urls;
    for (const auto& r : transport->requests()) urls.push_back(r.url);
    return urls;
  }
};

TEST_F(TabBarTest, ResetIsQueuedAndShowsTheFiveTabsInOrder) {
  QVRootTabBarController::resetRootTabBar();
  // The reset has only been queued; the window has no root until the queue runs.
  EXPECT_FALSE(window()->rootViewController());
  loop.drain();
  auto tabs = std::dynamic_pointer_cast<QVRootTabBarController>(window()->rootViewController());
  ASSERT_TRUE(tabs);
  settle();
  ASSERT_EQ(tabs->viewControllers().size(), 5u);
  const char* titles[] = {"首页", "游戏", "礼包", "资讯", "我的"};
  for (size_t i = 0; i < 5; ++i) {
    auto nav = std::dynamic_pointer_cast<QVRootNavigationController>(tabs->viewControllers()[i]);
    // ASSERT rather than EXPECT, because the lines after it use the pointer.
    ASSERT_TRUE(nav);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_EQ(nav->tabBarItem().title(), titles[i]);
    EXPECT_EQ(nav->topViewController()->title(), titles[i]);
    ASSERT_TRUE(nav->tabBarItem().image());
    ASSERT_TRUE(nav->tabBarItem().selectedImage());
    // The pressed image is found by name: the normal image's name with "_press" added.
    EXPECT_EQ(nav->tabBarItem().selectedImage()->name(), nav->tabBarItem().image()->name() + "_press");
  }
  EXPECT_TRUE(pageAt<QVHomeViewController>(*tabs, 0));
  EXPECT_TRUE(pageAt<QVGameViewController>(*tabs, 1));
  EXPECT_TRUE(pageAt<QVGiftViewController>(*tabs, 2));
  EXPECT_TRUE(pageAt<QVServersViewController>(*tabs, 3));
  EXPECT_TRUE(pageAt<QVUserViewController>(*tabs, 4));
  EXPECT_EQ(tabs->selectedIndex(), 0);
  EXPECT_EQ(tabs->tabBar()->selectedTitleColor(), platform::ui::Color::rgb(22, 171, 242));
  EXPECT_FALSE(tabs->tabBar()->isTranslucent());
  // Only the first tab's page has loaded.
  EXPECT_EQ(requestedURLs(), std::vector<std::string>{"http://127.0.0.1:8780"});
  EXPECT_TRUE(pageAt<QVHomeViewController>(*tabs, 0)->isHome());
}

TEST_F(TabBarTest, TwoResetsInOneTurnBothRunAndTheLastStays) {
  QVRootTabBarController::resetRootTabBar();
  QVRootTabBarController::resetRootTabBar();
  // One drain runs both resets, each of which puts a tab bar on the window; the second replaces
  // the first.
  loop.drain();
  auto last = window()->rootViewController();
  EXPECT_TRUE(std::dynamic_pointer_cast<QVRootTabBarController>(last));
  settle();
  // The first tab bar went before its home page's load was decided, so only the last one's was requested.
  EXPECT_EQ(requestedURLs(), (std::vector<std::string>{"http://127.0.0.1:8780"}));
}

TEST_F(TabBarTest, ResetReleasesThePagesOfTheOldTabBar) {
  auto tabs = showTabBar();
  // Held weakly, since a strong pointer would itself keep the page alive. The test drops its own
  // hold on the tab bar for the same reason.
  std::weak_ptr<QVHomeViewController> home = pageAt<QVHomeViewController>(*tabs, 0);
  tabs.reset();
  QVRootTabBarController::resetRootTabBar();
  loop.drain();
  settle();
  // Fails if a callback, a queued task or a web view still owns the old page, which would then
  // live on after each reset.
  EXPECT_TRUE(home.expired());
}

TEST_F(TabBarTest, PagesSitBelowTheStatusBar) {
  // The top edge follows the profile, 20 or 44 points, and the height changes with it: the web
  // view ends at 20 + 583 = 603 on one and at 44 + 680 = 724 on the other.
  const struct {
    platform::DeviceProfile profile;
    platform::ui::Rect frame;
  } cases[] = {{platform::DeviceProfile::standardPhone(), platform::ui::Rect(0, 20, 375, 583)},
               {platform::DeviceProfile::notchedPhone(), platform::ui::Rect(0, 44, 375, 680)}};
  for (const auto& c : cases) {
    // Set before the tab bar is built, so that its pages are laid out for this device from the
    // start.
    platform::DeviceProfile::setCurrent(c.profile);
    auto tabs = showTabBar();
    ASSERT_TRUE(tabs);
    for (size_t i = 0; i < 5; ++i) {
      // Pages behind the other tabs load only when first shown, so a tab is selected before its
      // web view is measured.
      tabs->setSelectedIndex(static_cast<int>(i));
      auto page = pageAt<QVWebViewController>(*tabs, i);
      ASSERT_TRUE(page && page->webView());
      EXPECT_EQ(page->webView()->frame(), c.frame) << i;
    }
  }
}

TEST_F(TabBarTest, HomeAndUserCentreLoadAgainWhenTheyComeBack) {
  auto tabs = showTabBar();
  auto home = pageAt<QVHomeViewController>(*tabs, 0);
  EXPECT_FALSE(home->isFirst());
  // The steps visit tab 4, 2, 4, 2 and 0. Coming back to 4 and 0 asks for their pages again, while
  // the second visit to 2 adds no request, so the full list has five entries and the gift address
  // appears once.
  tabs->setSelectedIndex(4);
  settle();
  tabs->setSelectedIndex(2);
  settle();
  EXPECT_EQ(requestedURLs(), (std::vector<std::string>{"http://127.0.0.1:8780", "http://127.0.0.1:8780/my/",
                                                       "http://127.0.0.1:8780/gift/"}));
  tabs->setSelectedIndex(4);
  // Looked at before settle(), while the reload is still under way; afterwards the spinner must be
  // gone.
  EXPECT_TRUE(spinnerOn(*pageAt<QVUserViewController>(*tabs, 4)->view()));
  settle();
  EXPECT_FALSE(spinnerOn(*pageAt<QVUserViewController>(*tabs, 4)->view()));
  tabs->setSelectedIndex(2);
  settle();
  tabs->setSelectedIndex(0);
  settle();
  EXPECT_EQ(requestedURLs(),
            (std::vector<std::string>{"http://127.0.0.1:8780", "http://127.0.0.1:8780/my/",
                                      "http://127.0.0.1:8780/gift/", "http://127.0.0.1:8780/my/",
                                      "http://127.0.0.1:8780"}));
  // A reload on coming back is a plain request, without the first load's "Cookie" header.
  EXPECT_TRUE(transport->requests().back().headers.empty());
  EXPECT_FALSE(transport->requests().front().headers.empty());
}

TEST_F(TabBarTest, FirstLoadCoversThePageUntilItEnds) {
  // Without a responder the request stays open and the spinner can be seen. showTabBar() is no use
  // here, because it settles and this load can't end before the test answers it.
  transport->setResponder({});
  QVRootTabBarController::resetRootTabBar();
  loop.drain();
  auto tabs = std::dynamic_pointer_cast<QVRootTabBarController>(window()->rootViewController());
  ASSERT_TRUE(tabs);
  auto home = pageAt<QVHomeViewController>(*tabs, 0);
  EXPECT_TRUE(spinnerOn(*home->view()));
  transport->respond(platform::ScriptedReply::body("<html/>"));
  settle();
  EXPECT_FALSE(spinnerOn(*home->view()));
}

TEST_F(TabBarTest, ListFiltersLoadTheirSectionAfterTheEvent) {
  auto tabs = showTabBar();
  // Both list pages are shown once beforehand, so that their first loads are over and don't mix
  // with those the filters cause.
  tabs->setSelectedIndex(1);
  tabs->setSelectedIndex(3);
  settle();
  auto games = pageAt<QVGameViewController>(*tabs, 1);
  auto news = pageAt<QVServersViewController>(*tabs, 3);
  auto gamesFilter = games->segmentedControl();
  // The control is made once and returned again, so a choice made on it is not lost.
  EXPECT_EQ(gamesFilter, games->segmentedControl());
  // The width is what 375 leaves after 128, that is 247.
  EXPECT_EQ(gamesFilter->frame(), platform::ui::Rect(0, 100, 375 - 128, 44));
  ASSERT_EQ(gamesFilter->numberOfSegments(), 2u);
  EXPECT_EQ(gamesFilter->titleForSegment(0), "微游戏");
  EXPECT_EQ(gamesFilter->selectedSegmentIndex(), 0);
  EXPECT_EQ(news->segmentedControl()->titleForSegment(1), "即将开服");
  // The control sits in no view at this point, so the test selects segments on it directly, not by
  // touch.
  EXPECT_FALSE(gamesFilter->superview());

  const auto before = transport->requests().size();
  gamesFilter->selectSegment(1);
  // The choice is only noted during the event; the request follows on a later turn.
  EXPECT_EQ(transport->requests().size(), before);
  settle();
  // The news filter is moved to segment 1 and back to 0, which gives the last two addresses of the
  // list below: the one with op=ready, then the plain news page.
  news->segmentedControl()->selectSegment(1);
  settle();
  news->segmentedControl()->selectSegment(0);
  settle();
  auto urls = requestedURLs();
  // Cuts off the requests made before the first filter was touched.
  urls.erase(urls.begin(), urls.begin() + static_cast<long>(before));
  EXPECT_EQ(urls, (std::vector<std::string>{"http://127.0.0.1:8780?ac=list&cata=xgame&cid=0&type=new",
                                            "http://127.0.0.1:8780?ac=newserver&op=ready",
                                            "http://127.0.0.1:8780/news/"}));
}

TEST_F(TabBarTest, BarItemsGoBackAndClearTheCache) {
  auto tabs = showTabBar();
  auto home = pageAt<QVHomeViewController>(*tabs, 0);
  ASSERT_TRUE(home->navigationItem().leftBarButtonItem());
  ASSERT_TRUE(home->navigationItem().rightBarButtonItem());
  // A cast to a reference throws if the engine is of another type, so the test fails here and not
  // on a null pointer.
  auto& engine = dynamic_cast<platform::web::HeadlessWebEngine&>(home->webView()->engine());
  // The click gives the web view a history entry; without one there would be nothing for the left
  // button to go back to.
  engine.clickLink("http://127.0.0.1:8780/news/");
  settle();
  ASSERT_TRUE(home->webView()->canGoBack());
  home->navigationItem().leftBarButtonItem()->trigger();
  settle();
  EXPECT_EQ(home->webView()->url(), "http://127.0.0.1:8780");
  home->navigationItem().rightBarButtonItem()->trigger();
  loop.drain();
  // SetUp made this store the default one, so clearing the cache leaves its trace here.
  EXPECT_EQ(dataStore->removals().size(), 1u);
  EXPECT_EQ(tipOnWindow(), "缓存已清理~");
}

class NavigationControllerTest : public PortalTest {};

TEST_F(NavigationControllerTest, PushedPagesGetTheBackArrowAndHideTheTabBar) {
  auto root = std::make_shared<platform::ui::ViewController>();
  auto nav = QVRootNavigationController::make(root);
  window()->setRootViewController(nav);
  // Asking for the view loads it, which the pushes and touches below rely on.
  nav->view();
  loop.drain();
  // The root page has nothing to go back to, so it keeps an empty left side and the tab bar.
  EXPECT_TRUE(root->navigationItem().leftBarButtonItems().empty());
  EXPECT_FALSE(root->hidesBottomBarWhenPushed());

  auto pushed = std::make_shared<platform::ui::ViewController>();
  nav->pushViewController(pushed, true);
  loop.drain();
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_TRUE(pushed->hidesBottomBarWhenPushed());
  const auto& items = pushed->navigationItem().leftBarButtonItems();
  // The fixed space comes before the arrow; its negative width pulls the arrow 10 points closer to
  // the edge.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->kind(), platform::ui::BarButtonItem::Kind::FixedSpace);
  EXPECT_EQ(items[0]->width(), -10);
  EXPECT_EQ(items[1]->kind(), platform::ui::BarButtonItem::Kind::CustomView);

  platform::ui::UiDriver driver(loop);
  // The tap goes through the driver, so the button must work as a touch target and not just hold
  // an action.
  ASSERT_TRUE(driver.tapBarItem(items[1]).ok());
  loop.drain();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(NavigationControllerTest, FullScreenPanGoesBackOnlyFromAPushedPage) {
  auto root = std::make_shared<platform::ui::ViewController>();
  auto nav = QVRootNavigationController::make(root);
  window()->setRootViewController(nav);
  nav->view();
  loop.drain();
  // The system's edge gesture is switched off; the full-screen pan takes its place.
  EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
  // The pans start at x 187, about the middle of a 375-point screen, where an edge gesture would
  // not begin.
  platform::ui::UiDriver driver(loop);

  // On the root page a pan does nothing.
  driver.pan(platform::ui::Point{187, 300}, platform::ui::Point{300, 0}, platform::ui::Point{1000, 0});
  loop.drain();
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  // The same pan now has a page beneath the top one to return to. The push is not animated, so no
  // transition gets in its way.
  nav->pushViewController(std::make_shared<platform::ui::ViewController>(), false);
  loop.drain();
  ASSERT_TRUE(
      driver.pan(platform::ui::Point{187, 300}, platform::ui::Point{300, 0}, platform::ui::Point{1000, 0})
          .ok());
  loop.drain();
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
