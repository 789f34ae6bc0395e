/*
 * These tests cover the view tree and its geometry: who owns whom, how points convert between
 * views, what a touch hits, and when layout runs. Most need only plain views, while conversion and
 * layout use a Window as the top of the tree.
 */
#include "platform/ui/View.h"

#include "UiTestSupport.h"
#include "platform/ui/Window.h"

using namespace platform::ui;

using ViewTest = UiTest;

TEST_F(ViewTest, SuperviewIsWeakAndSubviewsAreOwned) {
  auto parent = std::make_shared<View>(Rect(0, 0, 100, 100));
  std::weak_ptr<View> child;
  {
    auto c = std::make_shared<View>(Rect(10, 10, 20, 20));
    parent->addSubview(c);
    child = c;
  }
  ASSERT_FALSE(child.expired());
  EXPECT_EQ(child.lock()->superview(), parent);
  std::weak_ptr<View> weakParent = parent;
  // The parent held the only strong pointer to the child, so both go together. A strong link back
  // to the superview would keep them alive.
  parent.reset();
  EXPECT_TRUE(weakParent.expired());
  EXPECT_TRUE(child.expired());
}

TEST_F(ViewTest, AddingMovesTheViewAndRefusesCycles) {
  auto a = std::make_shared<View>();
  auto b = std::make_shared<View>();
  auto c = std::make_shared<View>();
  a->addSubview(c);
  b->addSubview(c);
  EXPECT_TRUE(a->subviews().empty());
  EXPECT_EQ(c->superview(), b);
  // Accepting this would make the two views own each other; the call leaves the tree as it was.
  c->addSubview(b);  // b is c's ancestor
  EXPECT_TRUE(c->subviews().empty());
  c->removeFromSuperview();
  EXPECT_EQ(c->superview(), nullptr);
  EXPECT_TRUE(b->subviews().empty());
}

TEST_F(ViewTest, CentreBoundsAndConversion) {
  auto window = std::make_shared<Window>();
  auto box = std::make_shared<View>(Rect(10, 20, 100, 50));
  auto inner = std::make_shared<View>(Rect(5, 5, 10, 10));
  window->addSubview(box);
  box->addSubview(inner);
  // The centre is the origin plus half the size: 10 + 50 = 60 and 20 + 25 = 45. Setting it to
  // (100, 100) moves the origin to (50, 75) and keeps the size.
  EXPECT_EQ(box->center(), (Point{60, 45}));
  EXPECT_EQ(box->bounds(), Rect(0, 0, 100, 50));
  box->setCenter(Point{100, 100});
  EXPECT_EQ(box->frame(), Rect(50, 75, 100, 50));
  // Each superview's origin is added on the way up: 1 + 5 + 50 = 56 and 1 + 5 + 75 = 81.
  EXPECT_EQ(inner->convertPointToView(Point{1, 1}, nullptr), (Point{56, 81}));
  EXPECT_EQ(inner->convertPointToView(Point{0, 0}, box.get()), (Point{5, 5}));
  EXPECT_EQ(inner->window(), window);
  EXPECT_EQ(window->hitTest(Point{56, 81}), inner);
  inner->setUserInteractionEnabled(false);
  // A view with interaction off is passed over, and the touch falls to the view beneath it.
  EXPECT_EQ(window->hitTest(Point{56, 81}), box);
}

TEST_F(ViewTest, VisibilityFollowsAncestors) {
  auto a = std::make_shared<View>();
  auto b = std::make_shared<View>();
  a->addSubview(b);
  EXPECT_TRUE(b->isVisibleInTree());
  a->setAlpha(0);
  EXPECT_FALSE(b->isVisibleInTree());
  // The alpha is restored first, so that only the hidden flag can explain the next result.
  a->setAlpha(1);
  a->setHidden(true);
  EXPECT_FALSE(b->isVisibleInTree());
}

namespace {
// Counts layout passes and does no layout of its own.
class CountingView : public View {
 public:
  using View::View;
  void layoutSubviews() override { ++passes; }
  int passes = 0;
};
}  // namespace

TEST_F(ViewTest, LayoutRunsOnTheNextTurnOfTheMainQueueOnceForManyRequests) {
  auto window = std::make_shared<Window>();
  auto v = std::make_shared<CountingView>(Rect(0, 0, 10, 10));
  window->addSubview(v);
  loop.drain();
  // Adding the view already caused layout, so the count is compared with this value and not with
  // zero.
  const int before = v->passes;
  v->setNeedsLayout();
  v->setNeedsLayout();
  v->setFrame(Rect(0, 0, 20, 20));
  EXPECT_EQ(v->passes, before);
  loop.drain();
  // Two requests and a size change add up to a single pass.
  EXPECT_EQ(v->passes, before + 1);
}
