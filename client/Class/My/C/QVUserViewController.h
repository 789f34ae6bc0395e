#pragma once

#include "client/Class/My/C/QVWebViewController.h"

// The user-centre tab; it loads its page again every time it comes back on screen.
class QVUserViewController : public QVWebViewController {
 public:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  bool isFirst() const { return isFirst_; }
  void setIsFirst(bool isFirst) { isFirst_ = isFirst; }

 private:
  bool isFirst_ = false;
};
