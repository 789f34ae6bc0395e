/*
 * Builds the tab bar interface and installs it as the window's root. resetRootTabBar creates the
 * controller on the main queue; when its view loads, viewDidLoad styles the bar and adds the
 * pages. Each page passes through addChildVC, which wraps it in a navigation controller and gives
 * that wrapper the page's tab item.
 */
#include "client/Config/FoundationClass/QVRootTabBarController.h"

#include "client/Class/My/C/QVGameViewController.h"
#include "client/Class/My/C/QVGiftViewController.h"
#include "client/Class/My/C/QVHomeViewController.h"
#include "client/Class/My/C/QVServersViewController.h"
#include "client/Class/My/C/QVUserViewController.h"
#include "client/Config/FoundationClass/QVRootNavigationController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"

void QVRootTabBarController::resetRootTabBar() {
  platform::DispatchQueue::main().async([] {
    auto window = platform::ui::Application::shared().delegateWindow();
    // Without a window there is nothing to hold the controller, so the request is logged and
    // dropped, not retried.
    if (!window) {
      platform::debugLog("no application window for the tab bar");
      return;
    }
    window->setRootViewController(std::make_shared<QVRootTabBarController>());
  });
}

void QVRootTabBarController::viewDidLoad() {
  TabBarController::viewDidLoad();
  tabBar()->setTranslucent(false);
  tabBar()->setSelectedTitleColor(platform::ui::Color::rgb(22, 171, 242));
  addAllChileVC();
}

// The order of these calls is the order of the tabs. Each call adds another child, so this runs
// once per controller, from viewDidLoad.
void QVRootTabBarController::addAllChileVC() {
  addChildVC(std::make_shared<QVHomeViewController>(), "首页", "nav_home", "nav_home_press");
  addChildVC(std::make_shared<QVGameViewController>(), "游戏", "nav_game", "nav_game_press");
  addChildVC(std::make_shared<QVGiftViewController>(), "礼包", "nav_gift", "nav_gift_press");
  addChildVC(std::make_shared<QVServersViewController>(), "资讯", "nav_news", "nav_news_press");
  addChildVC(std::make_shared<QVUserViewController>(), "我的", "nav_my", "nav_my_press");
}

void QVRootTabBarController::addChildVC(const std::shared_ptr<platform::ui::ViewController>& controller,
                                        const std::string& title, const std::string& image,
                                        const std::string& selectedImage) {
  controller->setTitle(title);
  // Both images go on the page's item before that item is assigned to the navigation controller
  // below; the assignment must come after them for the tab to show them.
  controller->tabBarItem().setImage(platform::ui::Image::named(image));
  controller->tabBarItem().setSelectedImage(platform::ui::Image::named(selectedImage));
  auto navigation = QVRootNavigationController::make(controller);
  navigation->setNavigationBarHidden(true, false);
  // The tab shows the item of the tab bar's direct child, the navigation controller.
  navigation->tabBarItem() = controller->tabBarItem();
  // Added last, when the wrapper already has its hidden bar and its tab item.
  addChildViewController(navigation);
}
