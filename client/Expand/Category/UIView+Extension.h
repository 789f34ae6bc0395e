#pragma once

#include <chrono>
#include <memory>

#include "platform/ui/View.h"

// Frame accessors and a short touch lock; each setter changes only its own part of the frame or centre.
namespace UIViewExtension {

using platform::ui::Point;
using platform::ui::Size;
using platform::ui::View;

double zj_x(const View& v);
double zj_y(const View& v);
double zj_left(const View& v);
double zj_top(const View& v);
double zj_width(const View& v);
double zj_height(const View& v);
double zj_right(const View& v);
double zj_bottom(const View& v);
double zj_centerX(const View& v);
double zj_centerY(const View& v);
Size zj_size(const View& v);
Point zj_origin(const View& v);

void setZj_x(View& v, double x);
void setZj_y(View& v, double y);
void setZj_left(View& v, double left);
void setZj_top(View& v, double top);
void setZj_width(View& v, double width);
void setZj_height(View& v, double height);
// Moves x to right - width, keeping the size.
void setZj_right(View& v, double right);
// Moves y to bottom - height, keeping the size.
void setZj_bottom(View& v, double bottom);
void setZj_centerX(View& v, double x);
void setZj_centerY(View& v, double y);
void setZj_size(View& v, Size size);
void setZj_origin(View& v, Point origin);

// Turns the view's touches off at once and back on, on the main queue, after `delay` (one second when it is
// zero or less). The view is held weakly meanwhile.
void disableAWhile(const std::shared_ptr<View>& view, std::chrono::nanoseconds delay);
void disableAWhile(const std::shared_ptr<View>& view);

}  // namespace UIViewExtension
