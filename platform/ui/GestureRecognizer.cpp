/*
 * Decides whether a recognizer takes a touch and passes gesture steps to its targets. The tap and
 * pan methods store location and movement before they call setState, so a target reads current
 * values when it runs.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

namespace platform::ui {

GestureRecognizer::GestureRecognizer(Action action) {
  addTarget(std::move(action));
}

void GestureRecognizer::addTarget(Action action) {
  if (action) actions_.push_back(std::move(action));
}

bool GestureRecognizer::accepts(View& hit, Point location) {
  if (!enabled_ || view_.expired()) return false;
  auto d = delegate();
  if (d && !d->gestureRecognizerShouldReceiveTouch(*this, hit, location)) return false;
  // Stored before the second question, so the delegate can read location() while deciding.
  location_ = location;
  return !d || d->gestureRecognizerShouldBegin(*this);
}

void GestureRecognizer::setState(State s, bool notify) {
  state_ = s;
  if (!notify) return;
  // A target may drop the last outside reference or add targets; holding this object and looping
  // over a copy keeps both valid during the loop.
  auto keep = shared_from_this();
  const auto actions = actions_;
  for (const auto& action : actions) action(*this);
}

void TapGestureRecognizer::recognizeTap(Point location) {
  setLocation(location);
  setState(State::Ended);
  setState(State::Possible, false);
}

void PanGestureRecognizer::begin(Point location) {
  setLocation(location);
  start_ = location;
  translation_ = Point{};
  velocity_ = Point{};
  setState(State::Began);
}

void PanGestureRecognizer::move(Point translation, Point velocity) {
  translation_ = translation;
  velocity_ = velocity;
  setLocation(Point{start_.x + translation.x, start_.y + translation.y});
  setState(State::Changed);
}

void PanGestureRecognizer::end(Point velocity) {
  velocity_ = velocity;
  setState(State::Ended);
}

void PanGestureRecognizer::cancel() {
  setState(State::Cancelled);
}

}  // namespace platform::ui
