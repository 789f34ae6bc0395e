#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class GestureRecognizer;
class View;

// Lets a screen refuse a touch or the start of a gesture.
class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  // The view the touch landed on, in the recognizer's view's coordinates at `location`.
  virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, View&, Point) { return true; }
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
};

// Turns touches on its view into a gesture and tells its targets of each change of state.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
  using Action = std::function<void(GestureRecognizer&)>;

  explicit GestureRecognizer(Action action = {});
  virtual ~GestureRecognizer() = default;

  void addTarget(Action action);
  std::shared_ptr<View> view() const { return view_.lock(); }
  State state() const { return state_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> d) { delegate_ = std::move(d); }
  // Where the gesture is, in the recognizer's view's coordinates.
  Point location() const { return location_; }

  // Whether a touch on `hit` at `location` would reach this recognizer: enabled, attached, and the delegate
  // agrees to the touch and the start.
  bool accepts(View& hit, Point location);

 protected:
  void setState(State s, bool notify = true);
  void setLocation(Point p) { location_ = p; }

 private:
  friend class View;
  std::weak_ptr<View> view_;
  std::vector<Action> actions_;
  State state_ = State::Possible;
  bool enabled_ = true;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  Point location_;
};

// Recognises one tap: its targets run once, in the Ended state.
class TapGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;
  // The caller checked accepts().
  void recognizeTap(Point location);
};

// Follows a dragging finger: Began, Changed for every move, then Ended (or Cancelled).
class PanGestureRecognizer : public GestureRecognizer {
 public:
  using GestureRecognizer::GestureRecognizer;

  // Translation since the start, and the finger's speed in points per second, in the view's coordinates.
  Point translation() const { return translation_; }
  void setTranslation(Point p) { translation_ = p; }
  Point velocity() const { return velocity_; }

  // The steps of a drag; the caller checked accepts() at the start.
  void begin(Point location);
  void move(Point translation, Point velocity);
  void end(Point velocity);
  void cancel();

 private:
  Point start_;
  Point translation_;
  Point velocity_;
};

}  // namespace platform::ui
