/*
 * Reads and changes single parts of a view's frame or centre, and can switch a view's touches off
 * for a short time. Each setter takes the current geometry, replaces one part and writes the whole
 * back, so nothing is cached between calls. The right and bottom setters go through the x and y
 * setters, while the touch lock relies on a delayed block on the main queue.
 */
#include "client/Expand/Category/UIView+Extension.h"

#include "platform/foundation/Dispatch.h"

namespace UIViewExtension {

using platform::ui::Rect;

double zj_x(const View& v) {
  return v.frame().x();
}
double zj_y(const View& v) {
  return v.frame().y();
}
double zj_left(const View& v) {
  return v.frame().x();
}
double zj_top(const View& v) {
  return v.frame().y();
}
double zj_width(const View& v) {
  return v.frame().width();
}
double zj_height(const View& v) {
  return v.frame().height();
}
double zj_right(const View& v) {
  return v.frame().x() + v.frame().width();
}
double zj_bottom(const View& v) {
  return v.frame().y() + v.frame().height();
}
double zj_centerX(const View& v) {
  return v.center().x;
}
double zj_centerY(const View& v) {
  return v.center().y;
}
Size zj_size(const View& v) {
  return v.frame().size;
}
Point zj_origin(const View& v) {
  return v.frame().origin;
}

void setZj_x(View& v, double x) {
  const Rect f = v.frame();
  v.setFrame(Rect(x, f.y(), f.width(), f.height()));
}
void setZj_y(View& v, double y) {
  const Rect f = v.frame();
  v.setFrame(Rect(f.x(), y, f.width(), f.height()));
}
void setZj_left(View& v, double left) {
  setZj_x(v, left);
}
void setZj_top(View& v, double top) {
  setZj_y(v, top);
}
// The left edge stays, so the right edge moves: at x 10, going from width 100 to 150 shifts it
// from 110 to 160. Set the width before setZj_right when both change.
void setZj_width(View& v, double width) {
  const Rect f = v.frame();
  v.setFrame(Rect(f.x(), f.y(), width, f.height()));
}
void setZj_height(View& v, double height) {
  const Rect f = v.frame();
  v.setFrame(Rect(f.x(), f.y(), f.width(), height));
}
void setZj_right(View& v, double right) {
  setZj_x(v, right - v.frame().width());
}
void setZj_bottom(View& v, double bottom) {
  setZj_y(v, bottom - v.frame().height());
}
void setZj_centerX(View& v, double x) {
  v.setCenter(Point{x, v.center().y});
}
void setZj_centerY(View& v, double y) {
  v.setCenter(Point{v.center().x, y});
}
void setZj_size(View& v, Size size) {
  v.setFrame(Rect(v.frame().origin, size));
}
void setZj_origin(View& v, Point origin) {
  v.setFrame(Rect(origin, v.frame().size));
}

void disableAWhile(const std::shared_ptr<View>& view, std::chrono::nanoseconds delay) {
  if (!view) return;
  // The overload without a delay passes zero to get this default.
  if (delay <= std::chrono::nanoseconds(0)) delay = std::chrono::seconds(1);
  view->setUserInteractionEnabled(false);
  std::weak_ptr<View> weak = view;
  // Calls do not know of each other: after one of three seconds and another of one second made
  // together, touches return after one second.
  platform::DispatchQueue::main().after(delay, [weak] {
    if (auto v = weak.lock()) v->setUserInteractionEnabled(true);
  });
}

void disableAWhile(const std::shared_ptr<View>& view) {
  disableAWhile(view, std::chrono::nanoseconds(0));
}

}  // namespace UIViewExtension
