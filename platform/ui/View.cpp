/*
 * Keeps the links of the view tree, marks views for painting and layout, and finds where points
 * and touches fall. A mark sets a flag on the view and climbs to the root, where it has further
 * effect only if that root is a Window. Layout requests within one window share a single queued
 * pass, which walks down from the root and lets each marked view place its subviews before they
 * lay out their own.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/FrameLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform::ui {

View::View() : View(Rect{}) {}

View::View(Rect frame) : frame_(frame) {
  assert(isMainThread());
}

View::~View() = default;

void View::setFrame(Rect frame) {
  assert(isMainThread());
  if (frame == frame_) return;
  const bool resized = frame.size != frame_.size;
  frame_ = frame;
  setNeedsDisplay();
  if (resized) setNeedsLayout();
  // Siblings may be placed relative to this view; the pass after settles, as nothing moves then.
  if (auto parent = superview()) {
    const auto& siblings = parent->subviews_;
    if (std::any_of(siblings.begin(), siblings.end(),
                    [this](const auto& s) { return s.get() != this && !s->constraints_.empty(); }))
      parent->setNeedsLayout();
  }
}

void View::setBounds(Rect bounds) {
  if (bounds.origin != boundsOrigin_) {
    boundsOrigin_ = bounds.origin;
    setNeedsDisplay();
  }
  if (bounds.size != frame_.size) {
    // The centre stays where it is, as when a layer's bounds change.
    const Point c = center();
    // A frame of (10, 10, 100, 50) given bounds of 60 by 30 keeps its centre (60, 35) and becomes
    // (30, 20, 60, 30).
    setFrame(Rect(c.x - bounds.width() / 2, c.y - bounds.height() / 2, bounds.width(), bounds.height()));
  }
}

void View::setCenter(Point c) {
  const Point origin{c.x - frame_.width() / 2, c.y - frame_.height() / 2};
  if (origin == frame_.origin) return;
  frame_.origin = origin;
  setNeedsDisplay();
}

void View::setHidden(bool hidden) {
  setDisplayed(hidden_, hidden);
}

void View::setAlpha(double a) {
  setDisplayed(alpha_, std::clamp(a, 0.0, 1.0));
}

void View::setBackgroundColor(std::optional<Color> c) {
  setDisplayed(backgroundColor_, std::move(c));
}

void View::setCornerRadius(double r) {
  setDisplayed(cornerRadius_, r);
}

void View::setClipsToBounds(bool on) {
  setDisplayed(clips_, on);
}

void View::setNeedsDisplay() {
  needsDisplay_ = true;
  if (auto* window = dynamic_cast<Window*>(root())) window->viewNeedsDisplay();
}

void View::addSubview(const std::shared_ptr<View>& view) {
  insertSubview(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, size_t index) {
  assert(isMainThread());
  // Putting an ancestor below its own descendant would close a loop of owning pointers, and walks
  // up to the root would never end.
  if (!view || view.get() == this || isDescendantOf(*view)) return;
  auto keep = view;
  if (auto old = view->superview()) {
    if (old.get() == this) {
      // Under the same superview only the order changes, so no move hooks run. The index counts
      // after the erase: in [A, B, C], A inserted at 1 gives [B, A, C].
      std::erase(subviews_, view);
      subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
      setNeedsDisplay();
      return;
    }
    // A moved view gets didMoveToSuperview twice, first with no superview and then with the new
    // one.
    view->detachFromSuperview();
  }
  subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
  view->superview_ = sharedAs<View>();
  view->didMoveToSuperview();
  setNeedsDisplay();
  setNeedsLayout();
  view->setNeedsLayout();
  if (window()) view->notifyMovedToWindow();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  if (view && view->superview().get() == this) insertSubview(view, subviews_.size());
}

void View::removeFromSuperview() {
  assert(isMainThread());
  auto keep = sharedAs<View>();
  // Read before detaching, after which window() may find none. The first responder resigns while
  // still in the window, and its refusal does not stop the removal.
  const bool hadWindow = window() != nullptr;
  if (hadWindow) endEditing(true);
  detachFromSuperview();
  if (hadWindow) notifyMovedToWindow();
}

void View::detachFromSuperview() {
  if (auto parent = superview()) {
    std::erase_if(parent->subviews_, [this](const std::shared_ptr<View>& v) { return v.get() == this; });
    parent->setNeedsDisplay();
    parent->setNeedsLayout();
  }
  superview_.reset();
  didMoveToSuperview();
}

void View::notifyMovedToWindow() {
  didMoveToWindow();
  for (auto& v : std::vector(subviews_)) v->notifyMovedToWindow();
}

bool View::isDescendantOf(const View& ancestor) const {
  for (auto v = superview(); v; v = v->superview()) {
    if (v.get() == &ancestor) return true;
  }
  return false;
}

View* View::root() {
  View* v = this;
  while (auto up = v->superview()) v = up.get();
  return v;
}

std::shared_ptr<Window> View::window() const {
  auto v = std::const_pointer_cast<View>(sharedAs<View>());
  while (auto up = v->superview()) v = up;
  return std::dynamic_pointer_cast<Window>(v);
}

std::shared_ptr<View> View::viewWithTag(int tag) {
  if (tag_ == tag) return sharedAs<View>();
  for (auto& v : subviews_) {
    if (auto found = v->viewWithTag(tag)) return found;
  }
  return nullptr;
}

bool View::isVisibleInTree() const {
  for (const View* v = this; v;) {
    // Alphas are tested one by one, not multiplied: 0.05 inside 0.05 still counts as visible,
    // while a single 0.01 hides everything below it.
    if (v->hidden_ || v->alpha_ <= 0.01) return false;
    auto up = v->superview();
    v = up.get();
  }
  return true;
}

Point View::convertPointToView(Point p, const View* to) const {
  // Up to the root in window coordinates, then down into `to`.
  Point abs = p;
  for (const View* v = this; v;) {
    auto up = v->superview();
    if (!up) break;
    // Adds the view's place in its superview, less the superview's offset. For a view at (10, 20)
    // in a parent offset by (0, 30), itself at (0, 100) in an unscrolled root, (5, 5) becomes (15,
    // -5), then (15, 95).
    abs.x += v->frame_.x() - up->boundsOrigin_.x;
    abs.y += v->frame_.y() - up->boundsOrigin_.y;
    v = up.get();
  }
  if (!to) return abs;
  const Point zero = to->convertPointToView(Point{0, 0}, nullptr);
  return Point{abs.x - zero.x, abs.y - zero.y};
}

Rect View::convertRectToView(Rect r, const View* to) const {
  return Rect(convertPointToView(r.origin, to), r.size);
}

std::shared_ptr<View> View::hitTest(Point p) {
  if (hidden_ || alpha_ <= 0.01 || !userInteraction_) return nullptr;
  if (!bounds().contains(p)) return nullptr;
  // Later subviews lie in front, so they are asked first. One that refuses takes its whole subtree
  // out, and the sibling behind it gets its turn.
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const auto& sub = *it;
    const Point local{p.x - sub->frame_.x() + boundsOrigin_.x, p.y - sub->frame_.y() + boundsOrigin_.y};
    if (auto hit = sub->hitTest(local)) return hit;
  }
  return sharedAs<View>();
}

bool View::endEditing(bool) {
  auto current = std::dynamic_pointer_cast<View>(currentFirstResponder());
  if (!current) return true;
  if (current.get() != this && !current->isDescendantOf(*this)) return true;
  return current->resignFirstResponder();
}

void View::setNeedsLayout() {
  assert(isMainThread());
  needsLayout_ = true;
  View* top = root();
  // Outside a window only the flag is set; insertSubview asks again when the view joins a window's
  // tree, and that queues the pass.
  if (top->layoutScheduled_ || !dynamic_cast<Window*>(top)) return;
  top->layoutScheduled_ = true;
  std::weak_ptr<View> weak = std::static_pointer_cast<View>(top->shared_from_this());
  DispatchQueue::main().async([weak] {
    if (auto v = weak.lock()) {
      // Cleared before the pass, so a request made during it queues another.
      v->layoutScheduled_ = false;
      v->layoutTree();
    }
  });
}

void View::layoutIfNeeded() {
  layoutTree();
}

void View::layoutTree() {
  auto keep = sharedAs<View>();
  if (needsLayout_) {
    // Cleared first, so a request from a hook survives for the next pass. Rules run before
    // layoutSubviews, which can therefore adjust the frames they gave.
    needsLayout_ = false;
    auto controller = viewController();
    if (controller) controller->viewWillLayoutSubviews();
    FrameLayout::applyToSubviews(*this);
    layoutSubviews();
    if (controller) controller->viewDidLayoutSubviews();
  }
  // Unmarked views are walked too, since a marked one may lie below. Subviews come last: one
  // resized above is marked by setFrame and laid out in this same pass.
  for (auto& v : std::vector(subviews_)) v->layoutTree();
}

void View::layoutSubviews() {}

void View::makeConstraints(const std::function<void(ConstraintMaker&)>& build) {
  ConstraintMaker maker(sharedAs<View>());
  build(maker);
  for (auto& c : maker.made_) constraints_.push_back(c);
  // The superview applies these rules, so it is the one marked. Without a superview nothing is
  // lost, as insertSubview marks the parent later.
  if (auto parent = superview()) parent->setNeedsLayout();
}

void View::remakeConstraints(const std::function<void(ConstraintMaker&)>& build) {
  constraints_.clear();
  makeConstraints(build);
}

void View::addConstraint(std::shared_ptr<LayoutConstraint> constraint) {
  if (!constraint) return;
  constraints_.push_back(std::move(constraint));
  if (auto parent = superview()) parent->setNeedsLayout();
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  if (!recognizer) return;
  if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer);
  gestures_.push_back(recognizer);
  recognizer->view_ = sharedAs<View>();
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  // The back link is cut only if the recognizer was in this list, so its link to another view
  // stays intact.
  if (std::erase(gestures_, recognizer) > 0) recognizer->view_.reset();
}

Size View::sizeThatFits(Size) const {
  return frame_.size;
}

void View::sizeToFit() {
  // In effect no limit. A view without its own sizeThatFits gets its present size back, and
  // setFrame then changes nothing.
  const Size s = sizeThatFits(Size{1e9, 1e9});
  setFrame(Rect(frame_.origin, s));
}

void View::describe(std::vector<std::pair<std::string, std::string>>&) const {}

}  // namespace platform::ui
