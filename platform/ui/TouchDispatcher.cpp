#include "platform/ui/TouchDispatcher.h"

#include <algorithm>

#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHud.h"

namespace platform::ui {

namespace {

constexpr const char* kMasked = "the spinner's mask takes every touch";

Status refused(const std::string& why) {
  return Error::make("TouchDispatcher", 1, why);
}

}  // namespace

std::optional<std::string> TouchDispatcher::whyUntouchable(const View& view) {
  auto w = view.window();
  if (!w) return "the view is not in a window";
  if (WindowHud::shared().spinnerMasksTouches()) return kMasked;
  if (!view.isVisibleInTree()) return "the view or an ancestor is hidden or transparent";
  const View* layer = nullptr;
  for (const View* v = &view; v;) {
    if (!v->isUserInteractionEnabled()) return "the view or an ancestor does not take touches";
    auto up = v->superview();
    if (up == w) layer = v;
    if (up) {
      // An overlay shown above this branch takes the touches, as the spinner over a loading page does.
      const auto& siblings = up->subviews();
      auto it = std::find_if(siblings.begin(), siblings.end(), [v](const auto& s) { return s.get() == v; });
      for (++it; it < siblings.end(); ++it) {
        auto overlay = std::dynamic_pointer_cast<ProgressOverlay>(*it);
        if (overlay && overlay->isShown() && !overlay->isHidden() && overlay->isUserInteractionEnabled())
          return "an overlay covers the view";
      }
    }
    v = up.get();
  }
  if (auto* control = dynamic_cast<const Control*>(&view); control && !control->isEnabled())
    return "the control is not enabled";
  if (layer && layer != w->frontmostLayer().get()) return "another screen covers the view";
  return std::nullopt;
}

Status TouchDispatcher::tap(const std::shared_ptr<View>& view, Point location) {
  if (!view) return refused("no such view");
  if (auto why = whyUntouchable(*view)) return refused(*why);
  auto keep = view;
  KeyboardManager::shared().touchBegan(*view);
  if (auto field = std::dynamic_pointer_cast<TextField>(view)) {
    field->becomeFirstResponder();
    return okStatus();
  }
  if (auto control = std::dynamic_pointer_cast<Control>(view)) {
    control->sendActions(ControlEvent::TouchUpInside);
    return okStatus();
  }
  for (auto v = view; v; v = v->superview()) {
    for (const auto& g : std::vector(v->gestureRecognizers())) {
      auto recognizer = std::dynamic_pointer_cast<TapGestureRecognizer>(g);
      if (!recognizer) continue;
      const Point at = view->convertPointToView(location, v.get());
      if (recognizer->accepts(*view, at)) {
        recognizer->recognizeTap(at);
        return okStatus();
      }
    }
  }
  return okStatus();
}

Status TouchDispatcher::tapAt(const std::shared_ptr<Window>& window, Point point) {
  if (!window) return refused("no window");
  if (WindowHud::shared().spinnerMasksTouches()) return refused(kMasked);
  auto hit = window->hitTest(point);
  if (!hit) return refused("nothing takes touches there");
  const Point zero = hit->convertPointToView(Point{}, nullptr);
  return tap(hit, Point{point.x - zero.x, point.y - zero.y});
}

Status TouchDispatcher::pan(const std::shared_ptr<Window>& window, Point start, Point translation,
                            Point velocity) {
  if (!window) return refused("no window");
  if (WindowHud::shared().spinnerMasksTouches()) return refused(kMasked);
  auto hit = window->hitTest(start);
  if (!hit) return refused("nothing takes touches there");
  for (auto v = hit; v; v = v->superview()) {
    for (const auto& g : std::vector(v->gestureRecognizers())) {
      auto recognizer = std::dynamic_pointer_cast<PanGestureRecognizer>(g);
      if (!recognizer) continue;
      const Point zero = v->convertPointToView(Point{}, nullptr);
      const Point at{start.x - zero.x, start.y - zero.y};
      if (!recognizer->accepts(*hit, at)) continue;
      recognizer->begin(at);
      recognizer->move(Point{translation.x / 2, translation.y / 2}, velocity);
      recognizer->move(translation, velocity);
      recognizer->end(velocity);
      return okStatus();
    }
  }
  return refused("no pan recognizer takes the drag");
}

}  // namespace platform::ui
