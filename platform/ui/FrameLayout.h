#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;

enum class LayoutAttribute { Left, Right, Top, Bottom, Width, Height, CenterX, CenterY };

// One rule of the frame-layout engine: view.attribute = other.otherAttribute * multiplier + constant, where
// a missing other means the view's superview, or for a width or height a plain constant. Kept as an object
// so a screen can change its constant later (the next layout pass applies it).
class LayoutConstraint {
 public:
  LayoutConstraint(std::weak_ptr<View> view, LayoutAttribute attribute);

  LayoutAttribute attribute() const { return attribute_; }
  std::shared_ptr<View> view() const { return view_.lock(); }
  double constant() const { return constant_; }
  void setConstant(double c);
  double multiplier() const { return multiplier_; }

 private:
  friend class ConstraintTarget;
  friend class FrameLayout;
  enum class To { Superview, View, Constant };

  std::weak_ptr<View> view_;
  LayoutAttribute attribute_;
  To to_ = To::Constant;
  std::weak_ptr<View> other_;
  LayoutAttribute otherAttribute_ = LayoutAttribute::Left;
  double multiplier_ = 1;
  double constant_ = 0;
};

using LayoutConstraintPtr = std::shared_ptr<LayoutConstraint>;

// The chained form: make.top().left().equalToSuperview().offset(10);
// make.height().equalTo(view, LayoutAttribute::Width); make.top().equalTo(image,
// LayoutAttribute::Bottom).offset(10).
class ConstraintTarget {
 public:
  ConstraintTarget& left() { return add(LayoutAttribute::Left); }
  ConstraintTarget& right() { return add(LayoutAttribute::Right); }
  ConstraintTarget& top() { return add(LayoutAttribute::Top); }
  ConstraintTarget& bottom() { return add(LayoutAttribute::Bottom); }
  ConstraintTarget& width() { return add(LayoutAttribute::Width); }
  ConstraintTarget& height() { return add(LayoutAttribute::Height); }
  ConstraintTarget& centerX() { return add(LayoutAttribute::CenterX); }
  ConstraintTarget& centerY() { return add(LayoutAttribute::CenterY); }
  ConstraintTarget& edges() { return left().top().right().bottom(); }
  ConstraintTarget& size() { return width().height(); }
  ConstraintTarget& center() { return centerX().centerY(); }

  // Each chosen attribute equal to the same one of the superview (or of a view).
  ConstraintTarget& equalToSuperview();
  ConstraintTarget& equalTo(const std::shared_ptr<View>& other);
  ConstraintTarget& equalTo(const std::shared_ptr<View>& other, LayoutAttribute otherAttribute);
  // A width or height of that many points.
  ConstraintTarget& equalTo(double points);
  ConstraintTarget& offset(double points);
  // Inwards from the edges: positive on left and top, negative on right and bottom.
  ConstraintTarget& inset(double points);
  ConstraintTarget& insets(EdgeInsets e);
  ConstraintTarget& multipliedBy(double factor);

  // The rules made by the last equalTo, in the order their attributes were chosen.
  const std::vector<LayoutConstraintPtr>& constraints() const { return made_; }
  LayoutConstraintPtr constraint() const { return made_.empty() ? nullptr : made_.front(); }

 private:
  friend class ConstraintMaker;
  explicit ConstraintTarget(std::weak_ptr<View> view, std::vector<LayoutConstraintPtr>* sink)
      : view_(std::move(view)), sink_(sink) {}
  ConstraintTarget& add(LayoutAttribute a);
  ConstraintTarget& finish(LayoutConstraint::To to, const std::shared_ptr<View>& other,
                           std::optional<LayoutAttribute> otherAttribute, double constant);

  std::weak_ptr<View> view_;
  std::vector<LayoutConstraintPtr>* sink_;
  std::vector<LayoutAttribute> attributes_;
  std::vector<LayoutConstraintPtr> made_;
};

class ConstraintMaker {
 public:
  ConstraintTarget& left() { return start().left(); }
  ConstraintTarget& right() { return start().right(); }
  ConstraintTarget& top() { return start().top(); }
  ConstraintTarget& bottom() { return start().bottom(); }
  ConstraintTarget& width() { return start().width(); }
  ConstraintTarget& height() { return start().height(); }
  ConstraintTarget& centerX() { return start().centerX(); }
  ConstraintTarget& centerY() { return start().centerY(); }
  ConstraintTarget& edges() { return start().edges(); }
  ConstraintTarget& size() { return start().size(); }
  ConstraintTarget& center() { return start().center(); }

 private:
  friend class View;
  explicit ConstraintMaker(std::weak_ptr<View> view) : view_(std::move(view)) {}
  ConstraintTarget& start();

  std::weak_ptr<View> view_;
  std::vector<std::unique_ptr<ConstraintTarget>> targets_;
  std::vector<LayoutConstraintPtr> made_;
};

// Applies the rules of a view's subviews to their frames. A rule that cannot hold (a negative size, a
// missing or unrelated other view) is clamped or skipped, never an assertion.
class FrameLayout {
 public:
  static void applyToSubviews(View& parent);
  static void apply(View& view);
};

}  // namespace platform::ui
