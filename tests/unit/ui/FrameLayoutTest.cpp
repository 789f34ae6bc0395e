/*
 * Lays out small view trees from constraints and compares the frames with values worked out by
 * hand. Rules are declared in a maker callback and take effect in a later layout pass, which a
 * test forces with layoutIfNeeded or, inside a window, reaches by draining the loop. Whatever a
 * view's rules leave open keeps the value its frame already had.
 */
#include "platform/ui/FrameLayout.h"

#include "UiTestSupport.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

using namespace platform::ui;

using FrameLayoutTest = UiTest;

TEST_F(FrameLayoutTest, CentreWithBottomAndSquareGivesTheHeaderImage) {
  auto header = std::make_shared<View>(Rect(0, 64, 375, 100));
  auto image = std::make_shared<View>();
  header->addSubview(image);
  image->makeConstraints([&](ConstraintMaker& make) {
    make.center().equalToSuperview();
    make.bottom().equalToSuperview().offset(-20);
    // The image's height is tied to its own width, and neither is given. Centre and bottom settle
    // it: the centre lies at 50 and the bottom at 100 - 20 = 80, so half the height is 30. Height
    // and width are 60, and x is 187.5 - 30 = 157.5.
    make.height().equalTo(image, LayoutAttribute::Width);
  });
  header->layoutIfNeeded();
  EXPECT_EQ(image->frame(), Rect(157.5, 20, 60, 60));
}

TEST_F(FrameLayoutTest, TopBelowASiblingKeepsWhatIsNotConstrained) {
  auto box = std::make_shared<View>(Rect(0, 0, 375, 600));
  auto image = std::make_shared<View>();
  auto label = std::make_shared<View>();
  box->addSubview(label);  // before its sibling: the second pass sees the image placed
  box->addSubview(image);
  image->makeConstraints([](ConstraintMaker& make) {
    make.centerX().centerY().equalToSuperview();
    make.width().equalTo(133);
  });
  // A second call adds to the rules already there: the width of 133 still holds and now gives the
  // height too.
  image->makeConstraints(
      [&](ConstraintMaker& make) { make.height().equalTo(image, LayoutAttribute::Width); });
  label->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(image, LayoutAttribute::Bottom).offset(10);
    make.width().equalTo(375);
    make.height().equalTo(30);
  });
  box->layoutIfNeeded();
  // Centred: (375 - 133) / 2 = 121 and (600 - 133) / 2 = 233.5. The label's top is then 233.5 +
  // 133 + 10 = 376.5, while its x, which no rule mentions, stays 0.
  EXPECT_EQ(image->frame(), Rect(121, 233.5, 133, 133));
  EXPECT_EQ(label->frame(), Rect(0, 376.5, 375, 30));
}

TEST_F(FrameLayoutTest, EdgesInsetsAndImpossibleSizesClamp) {
  auto box = std::make_shared<View>(Rect(0, 0, 100, 50));
  auto a = std::make_shared<View>();
  auto b = std::make_shared<View>();
  box->addSubview(a);
  box->addSubview(b);
  a->makeConstraints([](ConstraintMaker& make) {
    make.edges().equalToSuperview().insets(EdgeInsets{5, 10, 5, 10});
  });
  b->makeConstraints([](ConstraintMaker& make) {
    // Left lies at 80 and right at 100 - 60 = 40, a width of -40. It becomes 0, as does the height
    // of -4.
    make.left().equalToSuperview().offset(80);
    make.right().equalToSuperview().offset(-60);  // right of left: no room
    make.height().equalTo(-4);
  });
  box->layoutIfNeeded();
  EXPECT_EQ(a->frame(), Rect(10, 5, 80, 40));
  EXPECT_EQ(b->frame().size, (Size{0, 0}));
}

TEST_F(FrameLayoutTest, ChangedConstantAppliesAtTheNextPassInAWindow) {
  auto window = std::make_shared<Window>();
  auto v = std::make_shared<View>();
  window->addSubview(v);
  LayoutConstraintPtr top;
  v->makeConstraints([&](ConstraintMaker& make) {
    // The constraint is kept so that its constant can be changed later without declaring the rules
    // again.
    top = make.top().equalToSuperview().offset(64).constraint();
    make.left().right().equalToSuperview();
    make.height().equalTo(44);
  });
  loop.drain();
  EXPECT_EQ(v->frame(), Rect(0, 64, 375, 44));
  top->setConstant(88);
  // Changing the constant only asks for a layout; the frame stays as it was until the loop runs.
  EXPECT_EQ(v->frame().y(), 64);
  loop.drain();
  EXPECT_EQ(v->frame().y(), 88);
  // A superview that grows moves the rules with it.
  window->setFrame(Rect(0, 0, 414, 896));
  loop.drain();
  EXPECT_EQ(v->frame().width(), 414);
}

TEST_F(FrameLayoutTest, AViewOutsideTheTreeOrGoneIsSkipped) {
  auto box = std::make_shared<View>(Rect(0, 0, 100, 100));
  auto v = std::make_shared<View>(Rect(1, 2, 3, 4));
  box->addSubview(v);
  {
    auto stranger = std::make_shared<View>(Rect(50, 50, 10, 10));
    // The stranger has no place in the box's tree, so the rule is skipped and the frame isn't
    // touched.
    v->makeConstraints([&](ConstraintMaker& make) { make.top().equalTo(stranger, LayoutAttribute::Bottom); });
    box->layoutIfNeeded();
    EXPECT_EQ(v->frame(), Rect(1, 2, 3, 4));
  }
  // The test's hold on the stranger ended with the block, yet the rule is still on the view. The
  // box must be marked again, or the call below would have no pass to run.
  box->setNeedsLayout();
  box->layoutIfNeeded();
  EXPECT_EQ(v->frame(), Rect(1, 2, 3, 4));
}

TEST_F(FrameLayoutTest, CentredContainerAboveTheBottom) {
  auto screen = std::make_shared<View>(Rect(0, 0, 375, 667));
  auto row = std::make_shared<View>();
  screen->addSubview(row);
  row->makeConstraints([](ConstraintMaker& make) {
    make.centerX().equalToSuperview();
    make.width().equalTo(215);
    make.height().equalTo(80);
    make.bottom().equalToSuperview().offset(-20);
  });
  screen->layoutIfNeeded();
  // x is (375 - 215) / 2 = 80, and y is 667 - 20 - 80 = 567.
  EXPECT_EQ(row->frame(), Rect(80, 567, 215, 80));
}

TEST_F(FrameLayoutTest, AViewBelowAMovedSiblingFollowsItAtTheNextPass) {
  auto window = std::make_shared<Window>();
  auto anchor = std::make_shared<View>(Rect(0, 100, 375, 50));
  auto below = std::make_shared<View>(Rect(0, 0, 375, 20));
  window->addSubview(anchor);
  window->addSubview(below);
  below->makeConstraints(
      [&](ConstraintMaker& make) { make.top().equalTo(anchor, LayoutAttribute::Bottom).offset(5); });
  loop.drain();
  EXPECT_EQ(below->frame().y(), 155);
  // Nothing is asked of the lower view: moving its sibling alone must bring about a new pass. Its
  // top goes from 100 + 50 + 5 = 155 to 300 + 50 + 5 = 355.
  anchor->setFrame(Rect(0, 300, 375, 50));
  loop.drain();
  EXPECT_EQ(below->frame().y(), 355);
  // Placing views during a pass must not ask for another one, or the window would never settle.
  EXPECT_FALSE(window->needsLayout());
}
