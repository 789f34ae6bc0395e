#pragma once

#include "client/Class/My/C/QVWebViewController.h"

// The games tab: the portal's game list.
class QVGameViewController : public QVWebViewController {
 public:
  void viewDidLoad() override;

  // The list filter, made on first use; no screen shows it.
  std::shared_ptr<platform::ui::SegmentedControl> segmentedControl();
  // The first section shows the page's own list, the second the other one.
  void segmentClick(platform::ui::SegmentedControl& sender);

 private:
  std::shared_ptr<platform::ui::SegmentedControl> segmentedControl_;
};
