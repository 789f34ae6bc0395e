/*
 * Turns chained layout rules into frames. ConstraintMaker starts targets that share one list, a
 * target makes one rule per chosen attribute when an equalTo form is called, and FrameLayout
 * resolves a view's rules along a horizontal and a vertical axis. Within a chain the attributes
 * come first, then equalTo, then offset, insets or multiplier, because those last calls change the
 * rules just made.
 */
#include "platform/ui/FrameLayout.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/ui/View.h"

namespace platform::ui {

namespace {

bool isSize(LayoutAttribute a) {
  return a == LayoutAttribute::Width || a == LayoutAttribute::Height;
}

double attributeOf(const Rect& r, LayoutAttribute a) {
  switch (a) {
    case LayoutAttribute::Left:
      return r.x();
    case LayoutAttribute::Right:
      return r.x() + r.width();
    case LayoutAttribute::Top:
      return r.y();
    case LayoutAttribute::Bottom:
      return r.y() + r.height();
    case LayoutAttribute::Width:
      return r.width();
    case LayoutAttribute::Height:
      return r.height();
    case LayoutAttribute::CenterX:
      return r.midX();
    case LayoutAttribute::CenterY:
      return r.midY();
  }
  return 0;
}

// What the rules fix along one axis; an empty field is left open. Min is the left or top edge, max
// the right or bottom one.
struct Axis {
  std::optional<double> min, center, max, size;
};

// Origin and size along one axis from what the rules fix; what they leave open keeps its current value.
std::pair<double, double> solve(const Axis& a, double origin, double size) {
  // An explicit size wins over one derived from two positions. Min 10 with center 60 gives 2 * 50
  // = 100.
  double s = size;
  if (a.size) {
    s = *a.size;
  } else if (a.min && a.max) {
    s = *a.max - *a.min;
  } else if (a.min && a.center) {
    s = 2 * (*a.center - *a.min);
  } else if (a.center && a.max) {
    s = 2 * (*a.max - *a.center);
  }
  // Clamped before the origin is worked out, so crossed edges such as min 50 and max 30 give size
  // 0 at origin 50.
  s = std::max(0.0, s);
  double o = origin;
  // Min is preferred, then center, then max; when min and size are both fixed, max has no effect.
  if (a.min) {
    o = *a.min;
  } else if (a.center) {
    o = *a.center - s / 2;
  } else if (a.max) {
    o = *a.max - s;
  }
  return {o, s};
}

}  // namespace

LayoutConstraint::LayoutConstraint(std::weak_ptr<View> view, LayoutAttribute attribute)
    : view_(std::move(view)), attribute_(attribute) {}

void LayoutConstraint::setConstant(double c) {
  constant_ = c;
  if (auto v = view_.lock()) {
    // The superview is marked because rules are applied by a parent to its subviews. For an
    // expired or unattached view only the constant is stored.
    if (auto parent = v->superview()) parent->setNeedsLayout();
  }
}

ConstraintTarget& ConstraintTarget::add(LayoutAttribute a) {
  attributes_.push_back(a);
  return *this;
}

ConstraintTarget& ConstraintTarget::finish(LayoutConstraint::To to, const std::shared_ptr<View>& other,
                                           std::optional<LayoutAttribute> otherAttribute, double constant) {
  // Only the rules of the latest call stay here for offset and the like to change; earlier ones
  // remain in the shared list.
  made_.clear();
  for (auto a : attributes_) {
    auto c = std::make_shared<LayoutConstraint>(view_, a);
    // A position given as a number is measured from the superview, as a size given as one is absolute.
    c->to_ = (to == LayoutConstraint::To::Constant && !isSize(a)) ? LayoutConstraint::To::Superview : to;
    c->other_ = other;
    c->otherAttribute_ = otherAttribute.value_or(a);
    c->constant_ = constant;
    // The value of such a rule is its constant alone, and multipliedBy leaves this zero as it is.
    if (c->to_ == LayoutConstraint::To::Constant) c->multiplier_ = 0;
    made_.push_back(c);
    // Both lists hold the same object, so an offset applied later through made_ reaches the rule
    // in the shared list too.
    sink_->push_back(c);
  }
  return *this;
}

ConstraintTarget& ConstraintTarget::equalToSuperview() {
  return finish(LayoutConstraint::To::Superview, nullptr, std::nullopt, 0);
}

ConstraintTarget& ConstraintTarget::equalTo(const std::shared_ptr<View>& other) {
  // A null view means the superview.
  return finish(other ? LayoutConstraint::To::View : LayoutConstraint::To::Superview, other, std::nullopt, 0);
}

ConstraintTarget& ConstraintTarget::equalTo(const std::shared_ptr<View>& other,
                                            LayoutAttribute otherAttribute) {
  return finish(other ? LayoutConstraint::To::View : LayoutConstraint::To::Superview, other, otherAttribute,
                0);
}

ConstraintTarget& ConstraintTarget::equalTo(double points) {
  return finish(LayoutConstraint::To::Constant, nullptr, std::nullopt, points);
}

ConstraintTarget& ConstraintTarget::offset(double points) {
  // Replaces the constant instead of adding to it.
  for (auto& c : made_) c->setConstant(points);
  return *this;
}

ConstraintTarget& ConstraintTarget::inset(double points) {
  return insets(EdgeInsets{points, points, points, points});
}

ConstraintTarget& ConstraintTarget::insets(EdgeInsets e) {
  for (auto& c : made_) {
    switch (c->attribute()) {
      case LayoutAttribute::Left:
        c->setConstant(e.left);
        break;
      case LayoutAttribute::Top:
        c->setConstant(e.top);
        break;
      case LayoutAttribute::Right:
        // Coordinates grow to the right, so inwards is negative here: an inset of 10 in a 320
        // point wide superview puts the right edge at 310.
        c->setConstant(-e.right);
        break;
      case LayoutAttribute::Bottom:
        c->setConstant(-e.bottom);
        break;
      // Sizes and centers have no inward direction and keep their constants.
      default:
        break;
    }
  }
  return *this;
}

ConstraintTarget& ConstraintTarget::multipliedBy(double factor) {
  for (auto& c : made_) {
    if (c->to_ != LayoutConstraint::To::Constant) c->multiplier_ = factor;
  }
  return *this;
}

ConstraintTarget& ConstraintMaker::start() {
  // Each target is allocated separately, so references handed out earlier stay valid when the
  // vector grows. The target keeps a pointer to made_, so the maker must stay in place while its
  // targets are in use.
  targets_.push_back(std::unique_ptr<ConstraintTarget>(new ConstraintTarget(view_, &made_)));
  return *targets_.back();
}

void FrameLayout::applyToSubviews(View& parent) {
  // Twice, so a rule on a later sibling is seen by an earlier one.
  for (int pass = 0; pass < 2; ++pass) {
    // Iterates over a copy, because setting a frame can run view code that changes the list of
    // subviews.
    for (const auto& sub : std::vector(parent.subviews())) {
      if (!sub->constraints().empty()) apply(*sub);
    }
  }
}

void FrameLayout::apply(View& view) {
  auto parent = view.superview();
  if (!parent) return;
  // Only the size of the parent's bounds counts, so a bounds origin other than zero does not shift
  // the rules.
  const Rect parentBounds(0, 0, parent->bounds().width(), parent->bounds().height());

  // Gives the value a rule asks for, or nullopt when its other view is gone or unrelated; callers
  // then skip the rule and the attribute stays open.
  auto valueOf = [&](const LayoutConstraint& c, const Rect& self) -> std::optional<double> {
    switch (c.to_) {
      case LayoutConstraint::To::Constant:
        return c.constant_;
      case LayoutConstraint::To::Superview:
        return attributeOf(parentBounds, c.otherAttribute_) * c.multiplier_ + c.constant_;
      case LayoutConstraint::To::View: {
        auto other = c.other_.lock();
        if (!other) return std::nullopt;
        Rect r;
        if (other.get() == &view) {
          // The frame being worked out is used, since the view itself is not changed until the
          // end.
          r = self;
        } else if (other == parent) {
          r = parentBounds;
        } else if (other->superview() == parent) {
          r = other->frame();
        } else if (other->window() && other->window() == parent->window()) {
          // A view elsewhere in the same window is first converted to the parent's coordinates,
          // the ones this view's frame is in.
          r = other->convertRectToView(other->bounds(), parent.get());
        } else {
          return std::nullopt;
        }
        return attributeOf(r, c.otherAttribute_) * c.multiplier_ + c.constant_;
      }
    }
    return std::nullopt;
  };

  auto isSelf = [&](const LayoutConstraint& c) {
    return c.to_ == LayoutConstraint::To::View && c.other_.lock().get() == &view;
  };
  Axis h, v;
  // Maps an attribute to its axis and the field within it, so one assignment can serve every
  // attribute.
  auto axisOf = [&](LayoutAttribute a) -> std::pair<Axis*, std::optional<double> Axis::*> {
    switch (a) {
      case LayoutAttribute::Left:
        return {&h, &Axis::min};
      case LayoutAttribute::Right:
        return {&h, &Axis::max};
      case LayoutAttribute::CenterX:
        return {&h, &Axis::center};
      case LayoutAttribute::Width:
        return {&h, &Axis::size};
      case LayoutAttribute::Top:
        return {&v, &Axis::min};
      case LayoutAttribute::Bottom:
        return {&v, &Axis::max};
      case LayoutAttribute::CenterY:
        return {&v, &Axis::center};
      case LayoutAttribute::Height:
        return {&v, &Axis::size};
    }
    return {&h, &Axis::min};
  };
  // Tells whether the rules fix the size along an axis. The cases mirror those in solve and must
  // be kept in step with them.
  auto determined = [](const Axis& a) {
    return a.size || (a.min && a.max) || (a.min && a.center) || (a.center && a.max);
  };
  auto place = [&](const Rect& current) {
    const auto [x, w] = solve(h, current.x(), current.width());
    const auto [y, hgt] = solve(v, current.y(), current.height());
    return Rect(x, y, w, hgt);
  };

  for (const auto& c : view.constraints()) {
    // Rules on the view itself wait for the second loop, which needs the provisional frame made
    // from the others.
    if (isSelf(*c)) continue;
    if (auto value = valueOf(*c, view.frame())) {
      auto [axis, field] = axisOf(c->attribute());
      // When two rules set the same attribute, the later one wins.
      axis->*field = value;
    }
  }
  Rect frame = place(view.frame());
  // Rules between this view's own attributes (a square: height equal to width) run both ways: the side
  // that the other rules leave open follows the one they fix.
  for (const auto& c : view.constraints()) {
    if (!isSelf(*c)) continue;
    auto [axis, field] = axisOf(c->attribute());
    auto [otherAxis, otherField] = axisOf(c->otherAttribute_);
    const bool sizes = isSize(c->attribute()) && isSize(c->otherAttribute_) && axis != otherAxis;
    if (sizes && determined(*axis) && !determined(*otherAxis) && c->multiplier_ != 0) {
      // Solves the rule backwards. For height = width * 0.5 + 10 with the height fixed at 60, the
      // width becomes (60 - 10) / 0.5 = 100. The multiplier check above keeps this from dividing
      // by zero.
      otherAxis->*otherField = (attributeOf(frame, c->attribute()) - c->constant_) / c->multiplier_;
    } else if (auto value = valueOf(*c, frame)) {
      // Otherwise the rule runs forwards: a square with a fixed width of 80 gets a height of 80.
      axis->*field = value;
    }
  }
  frame = place(frame);
  // Skipped when nothing moved, so the second pass does not set the same frame again.
  if (frame != view.frame()) view.setFrame(frame);
}

}  // namespace platform::ui
