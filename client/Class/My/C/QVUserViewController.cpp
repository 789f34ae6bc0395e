#include "client/Class/My/C/QVUserViewController.h"

void QVUserViewController::viewDidLoad() {
  QVWebViewController::viewDidLoad();
  navigationItem().setTitle("用户中心");
  initWebViewWihtFrame(tabPageFrame(), userURL());
  isFirst_ = true;
}

void QVUserViewController::viewWillAppear(bool animated) {
  QVWebViewController::viewWillAppear(animated);
  // The first appearance follows the view's loading, whose load is still under way.
  if (isFirst_) {
    isFirst_ = false;
    return;
  }
  reloadWithSpinner(userURL());
}
