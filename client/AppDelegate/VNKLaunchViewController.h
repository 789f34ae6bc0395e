#pragma once

#include "client/Config/FoundationClass/QVRootViewController.h"

// The window's first screen: logs the stored user in again without showing anything, or only checks the
// version when nothing is stored, and in every outcome hands over to a new tab bar.
class VNKLaunchViewController : public QVRootViewController {
 public:
  // The launch screen's interface file; a plain view when it cannot be loaded.
  void loadView() override;
  void viewDidLoad() override;

  // The silent login by the stored identity or by the stored account.
  void haveLogin();
  void jumpToRootTabBar();

 private:
  // A block for the requests: on the main queue, the jump, while this screen still exists.
  std::function<void()> jumpLater();
};
