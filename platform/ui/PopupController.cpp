#include "platform/ui/PopupController.h"

#include <algorithm>
#include <cassert>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

PopupController::PopupController(std::shared_ptr<ViewController> root) : pendingRoot_(std::move(root)) {
  setModalPresentationStyle(PresentationStyle::OverFullScreen);
}

std::shared_ptr<View> PopupController::containerView() {
  view();
  return container_;
}

std::shared_ptr<View> PopupController::backgroundView() {
  view();
  return background_;
}

std::shared_ptr<NavigationBar> PopupController::navigationBar() {
  view();
  return bar_;
}

std::shared_ptr<PopupController> PopupController::of(const ViewController& page) {
  for (auto vc = page.parentViewController(); vc; vc = vc->parentViewController()) {
    if (auto popup = std::dynamic_pointer_cast<PopupController>(vc)) return popup;
  }
  return nullptr;
}

void PopupController::loadView() {
  const Rect screen = Screen::mainBounds();
  auto root = std::make_shared<View>(screen);
  background_ = std::make_shared<View>(screen);
  background_->setBackgroundColor(Color::black(0.5));
  background_->setIdentifier("popup.background");
  container_ = std::make_shared<View>();
  container_->setBackgroundColor(Color::white());
  container_->setIdentifier("popup.container");
  bar_ = std::make_shared<NavigationBar>();
  content_ = std::make_shared<View>();
  content_->setClipsToBounds(true);
  container_->addSubview(content_);
  container_->addSubview(bar_);
  root->addSubview(background_);
  root->addSubview(container_);
  setView(root);
  if (pendingRoot_) {
    auto first = std::move(pendingRoot_);
    pendingRoot_.reset();
    pushViewController(first, false);
  }
  layoutBox();
}

void PopupController::viewDidLayoutSubviews() {
  layoutBox();
}

void PopupController::layoutBox() {
  auto root = viewIfLoaded();
  if (!root) return;
  background_->setFrame(root->bounds());
  const auto top = topViewController();
  const Size content = top ? top->preferredContentSize() : Size{};
  const double w = std::clamp(content.width, 0.0, root->bounds().width());
  const double h =
      std::clamp(content.height, 0.0, std::max(0.0, root->bounds().height() - NavigationBar::kHeight));
  const double boxHeight = h + NavigationBar::kHeight;
  const double x = (root->bounds().width() - w) / 2;
  const double y = style_ == Style::FormSheet ? (root->bounds().height() - boxHeight) / 2
                                              : root->bounds().height() - boxHeight;
  container_->setFrame(Rect(x, y, w, boxHeight));
  bar_->setFrame(Rect(0, 0, w, NavigationBar::kHeight));
  content_->setFrame(Rect(0, NavigationBar::kHeight, w, h));
  if (top && top->viewIfLoaded()) top->viewIfLoaded()->setFrame(content_->bounds());
}

void PopupController::showTop(const std::shared_ptr<ViewController>& from) {
  auto keep = sharedAs<PopupController>();
  auto to = topViewController();
  const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  if (to) to->view();
  if (onScreen && from) from->beginAppearanceTransition(false, false);
  if (to) content_->addSubview(to->view());
  if (onScreen && to) to->beginAppearanceTransition(true, false);
  if (from && from != to && from->viewIfLoaded()) from->viewIfLoaded()->removeFromSuperview();
  if (onScreen && from) from->endAppearanceTransition();
  if (onScreen && to) to->endAppearanceTransition();
  std::function<void()> back;
  if (stack_.size() > 1) {
    back = [weak = std::weak_ptr<PopupController>(keep)] {
      if (auto self = weak.lock()) self->popViewController(true);
    };
  }
  bar_->show(to ? to->sharedNavigationItem() : nullptr, std::move(back));
  layoutBox();
}

void PopupController::pushViewController(std::shared_ptr<ViewController> controller, bool) {
  assert(isMainThread());
  if (!controller || controller->parentViewController()) return;
  if (!isViewLoaded()) {
    if (!pendingRoot_ && stack_.empty()) {
      pendingRoot_ = std::move(controller);
      return;
    }
    view();
  }
  auto from = topViewController();
  addChildViewController(controller);
  stack_.push_back(controller);
  showTop(from);
}

void PopupController::popViewController(bool) {
  if (stack_.size() <= 1) {
    dismiss();
    return;
  }
  auto from = stack_.back();
  stack_.pop_back();
  showTop(from);
  from->removeFromParentViewController();
}

void PopupController::presentInViewController(const std::shared_ptr<ViewController>& presenter,
                                              Completion completion) {
  if (!presenter) return;
  presenter->presentViewController(sharedAs<PopupController>(), true, std::move(completion));
}

void PopupController::dismiss(Completion completion) {
  if (!isPresented()) {
    if (completion) completion();
    return;
  }
  dismissViewController(true, std::move(completion));
}

}  // namespace platform::ui
