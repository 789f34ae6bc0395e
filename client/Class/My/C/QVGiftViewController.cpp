/*
 * Puts the portal's gift address into the inherited web view.
 */
#include "client/Class/My/C/QVGiftViewController.h"

void QVGiftViewController::viewDidLoad() {
  QVWebViewController::viewDidLoad();
  initWebViewWihtFrame(tabPageFrame(), giftURL());
}
