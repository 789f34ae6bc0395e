/*
 * Shows the portal's server list in the inherited web view and loads one of two list addresses
 * when the filter control changes section.
 */
#include "client/Class/My/C/QVServersViewController.h"

#include "client/Config/QVConst.h"

void QVServersViewController::viewDidLoad() {
  QVWebViewController::viewDidLoad();
  initWebViewWihtFrame(tabPageFrame(), serverURL());
}

std::shared_ptr<platform::ui::SegmentedControl> QVServersViewController::segmentedControl() {
  if (!segmentedControl_) {
    // Weak because the page holds the control and the control holds the callback; a strong pointer
    // would close the circle.
    std::weak_ptr<QVServersViewController> weak = sharedAs<QVServersViewController>();
    segmentedControl_ =
        makeListSegmentedControl({"已经开服", "即将开服"}, [weak](platform::ui::SegmentedControl& sender) {
          if (auto self = weak.lock()) self->segmentClick(sender);
        });
  }
  return segmentedControl_;
}

void QVServersViewController::segmentClick(platform::ui::SegmentedControl& sender) {
  loadLater(sender.selectedSegmentIndex() == 0 ? serverURL() : KWebHostQV() + "?ac=newserver&op=ready");
}
