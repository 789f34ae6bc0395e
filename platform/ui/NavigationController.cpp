/*
 * Keeps a stack of child controllers and shows the top one's view beneath a navigation bar.
 * Pushes, pops and setViewControllers change stack_ first and then call transition, which swaps
 * the views and refreshes the bar. A swipe from the left edge takes another path:
 * handleNavigationTransition moves the top page with the finger, and finishInteractivePop commits
 * or undoes the pop. While interactive_ is set, the pop methods do nothing. A root given to the
 * constructor waits in pendingRoot_ until the stack is first needed.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <cassert>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

namespace platform::ui {

namespace {
// How far from the left edge the system's swipe starts, and the speed that pops however far the page went.
constexpr double kEdgeWidth = 20;
constexpr double kPopVelocity = 500;
}  // namespace

// The search starts at the parent, so the nearest enclosing controller wins and a navigation
// controller does not find itself.
std::shared_ptr<NavigationController> ViewController::navigationController() const {
  for (auto vc = parentViewController(); vc; vc = vc->parentViewController()) {
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc)) return nav;
  }
  return nullptr;
}

NavigationController::NavigationController() = default;

// The root is only stored, because pushing needs a shared pointer to this controller and none
// exists during construction.
NavigationController::NavigationController(std::shared_ptr<ViewController> root)
    : pendingRoot_(std::move(root)) {}

void NavigationController::ensureRootInstalled() {
  if (!pendingRoot_) return;
  // Taken out before the push, since pushViewController calls this method again and would
  // otherwise recurse without end.
  auto root = std::move(pendingRoot_);
  pendingRoot_.reset();
  if (stack_.empty()) pushViewController(std::move(root), false);
}

const std::vector<std::shared_ptr<ViewController>>& NavigationController::viewControllers() const {
  // Even this const getter may perform the delayed push of the root, hence the cast.
  const_cast<NavigationController*>(this)->ensureRootInstalled();
  return stack_;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  const_cast<NavigationController*>(this)->ensureRootInstalled();
  return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  auto top = topViewController();
  if (top) {
    if (auto presented = top->presentedViewController()) return presented;
  }
  return top;
}

void NavigationController::loadView() {
  // Set before the root is installed, because transition looks for a loaded view to put the page
  // in.
  setView(std::make_shared<View>(Screen::mainBounds()));
  auto v = viewIfLoaded();
  bar_ = std::make_shared<NavigationBar>(
      Rect(0, DeviceProfile::current().topSafeAreaInset, v->bounds().width(), NavigationBar::kHeight));
  bar_->setHidden(barHidden_);
  v->addSubview(bar_);
  v->addGestureRecognizer(interactivePopGestureRecognizer());
  ensureRootInstalled();
  // Pages pushed before the view was loaded were not inserted by transition, so the top one is
  // placed here, at index 0 beneath the bar.
  if (auto top = topViewController()) {
    auto tv = top->view();
    tv->setFrame(v->bounds());
    v->insertSubview(tv, 0);
  }
  updateBar();
}

void NavigationController::viewDidLayoutSubviews() {
  auto v = viewIfLoaded();
  if (!v) return;
  bar_->setFrame(Rect(0, bar_->frame().y(), v->bounds().width(), NavigationBar::kHeight));
  // Left alone during a swipe, where resetting the frame would snap the page back from under the
  // finger.
  if (auto top = topViewController(); top && top->viewIfLoaded() && !interactive_)
    top->view()->setFrame(v->bounds());
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
  // Forces the view to load, which creates bar_.
  view();
  return bar_;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
  // Remembered so that loadView can apply it when the bar does not exist yet.
  barHidden_ = hidden;
  if (bar_) bar_->setHidden(hidden);
}

std::shared_ptr<PanGestureRecognizer> NavigationController::interactivePopGestureRecognizer() {
  if (!edgePan_) {
    // The controller owns the recognizer, so a strong capture would keep both alive for good.
    std::weak_ptr<NavigationController> weak = sharedAs<NavigationController>();
    edgePan_ = std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& g) {
      auto self = weak.lock();
      if (!self) return;
      // A pan starting at x = 35 is dropped here; interactive_ then stays empty and the handler
      // ignores the pan's later states.
      if (g.state() == GestureRecognizer::State::Began && g.location().x > kEdgeWidth) return;
      self->handleNavigationTransition(g);
    });
  }
  return edgePan_;
}

// animated is only passed on to the appearance calls; the views are swapped at once.
void NavigationController::transition(std::shared_ptr<ViewController> from,
                                      std::shared_ptr<ViewController> to, bool animated) {
  // Keeps this controller alive to the end, whatever the appearance calls release.
  auto keep = sharedAs<NavigationController>();
  const bool onScreen = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
  // A page's view loads when it is shown, not when it is pushed onto a stack that is not on screen yet.
  if (to && isViewLoaded()) to->view();
  if (onScreen && from) from->beginAppearanceTransition(false, animated);
  if (auto v = viewIfLoaded()) {
    if (to) {
      to->view()->setFrame(v->bounds());
      // The bar is the last subview, so size - 1 puts the page just under it: [old, bar] becomes
      // [old, new, bar].
      v->insertSubview(to->view(), bar_ ? v->subviews().size() - 1 : v->subviews().size());
    }
    if (onScreen && to) to->beginAppearanceTransition(true, animated);
    // Removed between the begin and end calls, so the old page is still in the view tree when its
    // disappearance begins.
    if (from && from != to && from->viewIfLoaded()) from->viewIfLoaded()->removeFromSuperview();
  }
  if (onScreen && from) from->endAppearanceTransition();
  if (onScreen && to) to->endAppearanceTransition();
  updateBar();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  assert(isMainThread());
  ensureRootInstalled();
  // The parent test also refuses a controller that is already on this stack.
  if (!controller || controller->parentViewController() || controller.get() == this) return;
  auto from = stack_.empty() ? nullptr : stack_.back();
  addChildViewController(controller);
  stack_.push_back(controller);
  transition(from, controller, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  assert(isMainThread());
  ensureRootInstalled();
  // The root page cannot be popped, and during a swipe the top page must stay until the gesture
  // settles.
  if (stack_.size() < 2 || interactive_) return nullptr;
  auto from = stack_.back();
  stack_.pop_back();
  transition(from, stack_.back(), animated);
  // Detached only after the transition, so the page is still a child while it disappears.
  from->removeFromParentViewController();
  return from;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& target, bool animated) {
  ensureRootInstalled();
  auto it = std::find(stack_.begin(), stack_.end(), target);
  if (it == stack_.end() || it + 1 == stack_.end() || interactive_) return {};
  // Popping [A, B, C, D] to B returns [C, D]. Only D, the page that was showing, goes through the
  // transition; C just loses its parent.
  std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
  stack_.erase(it + 1, stack_.end());
  transition(popped.back(), target, animated);
  for (auto& vc : popped) vc->removeFromParentViewController();
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
  ensureRootInstalled();
  if (stack_.empty()) return {};
  // The reference into stack_ survives the erase, which removes only elements after the first.
  return popToViewController(stack_.front(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
  pendingRoot_.reset();
  auto from = stack_.empty() ? nullptr : stack_.back();
  // Kept so that controllers missing from the new stack can be detached after the transition.
  auto old = std::move(stack_);
  stack_.clear();
  for (auto& vc : controllers) {
    // Nulls and repeats are skipped: [A, B, A] becomes [A, B] with B on top.
    if (!vc || std::find(stack_.begin(), stack_.end(), vc) != stack_.end()) continue;
    if (vc->parentViewController().get() != this) addChildViewController(vc);
    stack_.push_back(vc);
  }
  auto to = stack_.empty() ? nullptr : stack_.back();
  if (from != to) transition(from, to, animated);
  for (auto& vc : old) {
    if (std::find(stack_.begin(), stack_.end(), vc) == stack_.end()) vc->removeFromParentViewController();
  }
  // Needed when the top page is unchanged and no transition ran: going from [B] to [A, B] has to
  // bring up the back control.
  updateBar();
}

void NavigationController::handleNavigationTransition(GestureRecognizer& recognizer) {
  auto* pan = dynamic_cast<PanGestureRecognizer*>(&recognizer);
  auto v = viewIfLoaded();
  if (!pan || !v) return;
  auto keep = sharedAs<NavigationController>();
  switch (pan->state()) {
    case GestureRecognizer::State::Began: {
      if (stack_.size() < 2 || interactive_) return;
      // Marks the swipe as running; stack_ keeps the page until the pop is committed.
      interactive_ = stack_.back();
      auto to = stack_[stack_.size() - 2];
      to->view()->setFrame(v->bounds());
      auto& subs = v->subviews();
      const auto fromAt = std::find(subs.begin(), subs.end(), interactive_->view());
      // Inserting at the top page's own index puts the previous page directly beneath it, to be
      // uncovered as it slides.
      v->insertSubview(to->view(), static_cast<size_t>(fromAt - subs.begin()));
      // Both transitions stay open until finishInteractivePop ends them.
      interactive_->beginAppearanceTransition(false, true);
      to->beginAppearanceTransition(true, true);
      break;
    }
    case GestureRecognizer::State::Changed:
      if (interactive_) {
        // Dragging left of the start holds the page at 0.
        const double x = std::clamp(pan->translation().x, 0.0, v->bounds().width());
        interactive_->view()->setFrame(v->bounds().offsetBy(x, 0));
      }
      break;
    case GestureRecognizer::State::Ended:
      if (interactive_) {
        // The minimum of 1 avoids dividing by a zero width.
        const double width = std::max(1.0, v->bounds().width());
        const double progress = pan->translation().x / width;
        const double speed = pan->velocity().x;
        // At width 320, a 200 point drag (0.625) released at rest pops, but not if the finger is
        // moving back left. A 40 point drag at speed 600 pops as well.
        finishInteractivePop((progress > 0.5 && speed >= 0) || speed > kPopVelocity);
      }
      break;
    case GestureRecognizer::State::Cancelled:
    case GestureRecognizer::State::Failed:
      if (interactive_) finishInteractivePop(false);
      break;
    case GestureRecognizer::State::Possible:
      break;
  }
}

void NavigationController::finishInteractivePop(bool complete) {
  // Cleared first, so layout and pops from here on no longer see a swipe in progress.
  auto from = std::move(interactive_);
  interactive_.reset();
  auto to = stack_[stack_.size() - 2];
  auto v = viewIfLoaded();
  if (complete) {
    stack_.pop_back();
    from->view()->removeFromSuperview();
    from->endAppearanceTransition();
    to->endAppearanceTransition();
    from->removeFromParentViewController();
  } else {
    from->view()->setFrame(v->bounds());
    // Both pages are already mid-transition, so each is turned round with an opposite begin and
    // then ended once.
    to->beginAppearanceTransition(false, true);
    from->beginAppearanceTransition(true, true);
    to->view()->removeFromSuperview();
    to->endAppearanceTransition();
    from->endAppearanceTransition();
  }
  updateBar();
}

void NavigationController::updateBar() {
  auto top = stack_.empty() ? nullptr : stack_.back();
  if (bar_) {
    std::function<void()> back;
    // On the root page back stays empty, which keeps the back control hidden.
    if (stack_.size() > 1) {
      // Weak, because the controller owns the bar that stores this callback.
      back = [weak = std::weak_ptr<NavigationController>(sharedAs<NavigationController>())] {
        if (auto self = weak.lock()) self->popViewController(true);
      };
    }
    bar_->show(top ? top->sharedNavigationItem() : nullptr, std::move(back));
    // transition counts on the bar being the last subview when it picks an index.
    if (auto v = viewIfLoaded()) v->bringSubviewToFront(bar_);
  }
  // Outside the bar check, so it also runs for pushes made before this view loads.
  if (auto tabs = tabBarController()) tabs->updateTabBarVisibility();
}

}  // namespace platform::ui
