#pragma once

#include "client/Class/My/C/QVWebViewController.h"

// The gift-pack tab: the portal's gift page.
class QVGiftViewController : public QVWebViewController {
 public:
  void viewDidLoad() override;
};
