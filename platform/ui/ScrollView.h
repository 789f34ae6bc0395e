#pragma once

#include "platform/ui/View.h"

namespace platform::ui {

enum class ContentInsetAdjustment { Automatic, Never };

// A view whose content is larger than itself; the content offset is the bounds' origin.
class ScrollView : public View {
 public:
  using View::View;
  std::string className() const override { return "ScrollView"; }

  Size contentSize() const { return contentSize_; }
  void setContentSize(Size s) { contentSize_ = s; }
  Point contentOffset() const { return bounds().origin; }
  // Kept within the content (with its insets); a content smaller than the view does not scroll.
  void setContentOffset(Point p);
  EdgeInsets contentInset() const { return inset_; }
  void setContentInset(EdgeInsets e) { inset_ = e; }
  ContentInsetAdjustment contentInsetAdjustmentBehavior() const { return adjustment_; }
  void setContentInsetAdjustmentBehavior(ContentInsetAdjustment a) { adjustment_ = a; }
  bool bounces() const { return bounces_; }
  void setBounces(bool on) { bounces_ = on; }
  bool showsVerticalScrollIndicator() const { return vertical_; }
  void setShowsVerticalScrollIndicator(bool on) { vertical_ = on; }
  bool showsHorizontalScrollIndicator() const { return horizontal_; }
  void setShowsHorizontalScrollIndicator(bool on) { horizontal_ = on; }

 private:
  Size contentSize_;
  EdgeInsets inset_;
  ContentInsetAdjustment adjustment_ = ContentInsetAdjustment::Automatic;
  bool bounces_ = true;
  bool vertical_ = true;
  bool horizontal_ = true;
};

}  // namespace platform::ui
