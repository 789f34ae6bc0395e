/*
 * Lets a grid screen cover itself with the shared placeholder, holding either the label or the
 * retry button. A tap on the button comes back through againBtnClick, which clears the placeholder
 * and runs the screen's block.
 */
#include "client/Config/FoundationClass/QVRootCollectionViewController.h"

// The frame rule runs only inside this screen's own placeholder operations.
QVRootCollectionViewController::QVRootCollectionViewController()
    : placeholders_([this] { return view()->bounds(); }, "暂无数据,请到别处瞅瞅!") {}

void QVRootCollectionViewController::noContentWarmView() {
  placeholders_.show(view(), warmLab());
}

void QVRootCollectionViewController::noNetworkWarnView() {
  placeholders_.show(view(), againBtn());
}

void QVRootCollectionViewController::againBtnClick() {
  placeholders_.remove();
  if (againBtnClickBlock_) againBtnClickBlock_();
}

std::shared_ptr<platform::ui::Button> QVRootCollectionViewController::againBtn() {
  // The screen owns the button through placeholders_, so a strong capture would form a cycle and
  // keep both alive.
  std::weak_ptr<QVRootCollectionViewController> weak = sharedAs<QVRootCollectionViewController>();
  return placeholders_.againBtn([weak] {
    if (auto self = weak.lock()) self->againBtnClick();
  });
}
