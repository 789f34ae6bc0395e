/*
 * Loads the portal's game list into the inherited web view and swaps that list for another address
 * when the filter control changes section, which goes through loadLater.
 */
#include "client/Class/My/C/QVGameViewController.h"

#include "client/Config/QVConst.h"

void QVGameViewController::viewDidLoad() {
  QVWebViewController::viewDidLoad();
  navigationItem().setTitle("游戏中心");
  initWebViewWihtFrame(tabPageFrame(), gameURL());
}

std::shared_ptr<platform::ui::SegmentedControl> QVGameViewController::segmentedControl() {
  if (!segmentedControl_) {
    // The page owns the control and the control owns this callback, so a strong capture would keep
    // all three alive.
    std::weak_ptr<QVGameViewController> weak = sharedAs<QVGameViewController>();
    segmentedControl_ =
        makeListSegmentedControl({"微游戏", "小游戏"}, [weak](platform::ui::SegmentedControl& sender) {
          if (auto self = weak.lock()) self->segmentClick(sender);
        });
  }
  return segmentedControl_;
}

void QVGameViewController::segmentClick(platform::ui::SegmentedControl& sender) {
  loadLater(sender.selectedSegmentIndex() == 0 ? gameURL()
                                               : KWebHostQV() + "?ac=list&cata=xgame&cid=0&type=new");
}
