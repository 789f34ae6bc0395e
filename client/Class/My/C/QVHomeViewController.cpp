/*
 * Shows the portal's front address, loads it again on later appearances, and catches game-list
 * links before they open here. The base class runs its own address rules first and calls
 * qv_webView for what is left.
 */
#include "client/Class/My/C/QVHomeViewController.h"

#include "client/Class/My/C/QVNavigationRules.h"
#include "client/Config/QVConst.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TabBarController.h"

void QVHomeViewController::viewDidLoad() {
  QVWebViewController::viewDidLoad();
  navigationItem().setTitleView(
      std::make_shared<platform::ui::ImageView>(platform::ui::Image::named("logo")));
  initWebViewWihtFrame(tabPageFrame(), homeURL());
  // Without this flag decidePolicyForNavigationAction does not call qv_webView below.
  setIsHome(true);
  isFirst_ = true;
}

void QVHomeViewController::viewWillAppear(bool animated) {
  QVWebViewController::viewWillAppear(animated);
  // The first appearance follows viewDidLoad, whose load is still under way; loading again would
  // repeat it.
  if (isFirst_) {
    isFirst_ = false;
    return;
  }
  reloadWithSpinner(homeURL());
}

void QVHomeViewController::qv_webView(platform::web::WebView&,
                                      const platform::web::NavigationAction& navigationAction,
                                      platform::web::DecisionHandler decisionHandler) {
  const auto s = QVNavigationRules::decodedText(navigationAction.request.url);
  const std::string gameList = KWebHostQV() + "?ac=list&cata=webgame";
  const std::string newGames = KWebHostQV() + "?ac=list&type=new";
  // A match anywhere counts, so further parameters after either text still switch tabs.
  if (s && (s->find(gameList) != std::string::npos || s->find(newGames) != std::string::npos)) {
    if (auto tabBar = tabBarController()) tabBar->setSelectedIndex(1);
    decisionHandler(platform::web::NavigationActionPolicy::Cancel);
    return;
  }
  decisionHandler(platform::web::NavigationActionPolicy::Allow);
}
