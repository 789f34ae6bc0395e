#pragma once

#include "client/Class/My/C/QVWebViewController.h"

// The home tab: loads its page again every time it comes back on screen, and answers the links to the
// portal's game lists by switching to the games tab.
class QVHomeViewController : public QVWebViewController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  bool isFirst() const { return isFirst_; }
  void setIsFirst(bool isFirst) { isFirst_ = isFirst; }

 protected:
  void qv_webView(platform::web::WebView& webView, const platform::web::NavigationAction& navigationAction,
                  platform::web::DecisionHandler decisionHandler) override;

 private:
  bool isFirst_ = false;
};
