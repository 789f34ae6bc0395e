/*
 * Drives buttons, text fields, segmented controls, images and scroll views through their public
 * calls and checks the state and geometry that come out. Most tests set one control up by hand and
 * read it back without a window. Those that type or tap put the control into a key window first
 * and send input through a UiDriver built on the fixture's loop. Expected positions are worked out
 * from fixed headless text metrics, which the last test pins down, so a change to those numbers
 * also moves the expectations for button titles and the segment stripe.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/FrameLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

using namespace platform::ui;

using ControlsTest = UiTest;

// Only Normal has a colour and only Normal and Selected have titles, so each other lookup must
// fall back to the Normal entry. The selected button thus mixes its own title with the Normal
// colour.
TEST_F(ControlsTest, ButtonStatesFallBackToNormal) {
  auto b = std::make_shared<Button>(Button::Type::Custom, Rect(0, 0, 100, 40));
  b->setTitle("发送验证码", ControlState::Normal);
  b->setTitleColor(Color::black(), ControlState::Normal);
  b->setTitle("已选", ControlState::Selected);
  EXPECT_EQ(b->currentTitle(), "发送验证码");
  b->setSelected(true);
  EXPECT_EQ(b->currentTitle(), "已选");
  EXPECT_EQ(b->currentTitleColor(), Color::black());
  EXPECT_EQ(b->titleLabel()->text(), "已选");
  b->setSelected(false);
  // Disabled has no title of its own. Selection is cleared first, so the title read next can come
  // only from the fallback.
  b->setEnabled(false);
  EXPECT_EQ(b->currentTitle(), "发送验证码");
  EXPECT_EQ(b->titleForState(ControlState::Highlighted), "发送验证码");
}

TEST_F(ControlsTest, ButtonCentresImageAndTitleAndEdgeInsetsMoveThem) {
  auto b = std::make_shared<Button>(Button::Type::Custom, Rect(0, 0, 100, 80));
  b->setImage(Image::named("qq"), ControlState::Normal);
  b->setTitle("QQ", ControlState::Normal);
  b->setFont(Font::systemFont(12));
  const Size image = Image::named("qq")->size();
  const Size title = TextMetrics::measure("QQ", Font::systemFont(12));
  // Image and title are centred as one block in the 100-point width: the block's left edge is 50
  // minus half of both widths, and the title begins where the image ends.
  const double left = 50 - (image.width + title.width) / 2;
  EXPECT_EQ(b->imageView()->frame(), Rect(left, 40 - image.height / 2, image.width, image.height));
  EXPECT_EQ(b->titleLabel()->frame().x(), left + image.width);
  // Insets run top, left, bottom, right, and negative ones enlarge the area the image is centred
  // in. It becomes 0 to 110 across and -20 to 80 down, so its centre goes from (50, 40) to (55,
  // 30): 5 right and 10 up.
  b->setImageEdgeInsets(EdgeInsets{-20, 0, 0, -10});
  EXPECT_EQ(b->imageView()->frame().origin, (Point{left + 5, 40 - image.height / 2 - 10}));
}

TEST_F(ControlsTest, AttributedTitleRunsCountUtf16Units) {
  AttributedString s("😀同意《用户协议》");
  // The emoji takes units 0 and 1, the next two characters 2 and 3, so the quoted part with its
  // marks is units 4 to 9. Counting code points instead would shift the colour by one.
  s.addColor(Color::rgb(22, 171, 242), 4, 6);
  s.addColor(Color::black(), 99, 1);  // past the end: ignored
  s.addColor(Color::white(), 8, 99);  // cut at the end
  EXPECT_EQ(s.length(), 10u);
  EXPECT_EQ(s.colorAt(0), std::nullopt);
  EXPECT_EQ(s.colorAt(4), Color::rgb(22, 171, 242));
  // Unit 9 was coloured by both the first range and the last one; the later colour wins.
  EXPECT_EQ(s.colorAt(9), Color::white());
  // The range that began at 99 left no run behind. The one from 8 asked for 99 units and keeps 2,
  // since the string ends at 10.
  ASSERT_EQ(s.runs().size(), 2u);
  EXPECT_EQ(s.runs()[1].length, 2u);
  auto b = std::make_shared<Button>();
  b->setAttributedTitle(s, ControlState::Normal);
  EXPECT_EQ(b->currentTitle(), "😀同意《用户协议》");
}

namespace {
// Counts how often the field asks about the return key, and gives an answer the test can switch
// between two presses.
class ReturnDelegate : public TextFieldDelegate {
 public:
  bool textFieldShouldReturn(TextField&) override {
    ++asked;
    return answer;
  }
  int asked = 0;
  bool answer = true;
};
}  // namespace

TEST_F(ControlsTest, TextFieldMasksKeysAndReturn) {
  auto window = std::make_shared<Window>();
  window->makeKeyAndVisible();
  auto field = std::make_shared<TextField>(Rect(0, 100, 200, 40));
  window->addSubview(field);
  auto delegate = std::make_shared<ReturnDelegate>();
  field->setDelegate(delegate);
  int onExit = 0;
  field->addAction(ControlEvent::EditingDidEndOnExit, [&](Control&) { ++onExit; });
  field->setSecureTextEntry(true);
  UiDriver driver(loop);
  ASSERT_TRUE(driver.typeInto(field, "ab😀"));
  EXPECT_EQ(field->text(), "ab😀");
  // Masking gives one bullet per UTF-16 unit: one each for a and b, two for the emoji.
  EXPECT_EQ(field->displayedText(), "\u2022\u2022\u2022\u2022");
  // Deletion takes the whole emoji, both of its units, so no half of a surrogate pair stays in the
  // text.
  field->deleteBackward();
  EXPECT_EQ(field->text(), "ab");
  // The dump must not reveal a masked field's text. The search covers the whole dump, so "ab" in
  // any other view's output would fail it too.
  EXPECT_EQ(driver.dump().find("ab"), std::string::npos) << driver.dump();
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(delegate->asked, 1);
  EXPECT_EQ(onExit, 1);
  delegate->answer = false;
  // The press still counts as delivered when the delegate says no; the refusal shows only in the
  // exit action not running again.
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_EQ(onExit, 1);
}

// There is no window here: first responder status moves between fields that merely share a
// container. Hiding a field doesn't bar it from editing, whereas disabling it does.
TEST_F(ControlsTest, HiddenFieldMayBecomeFirstResponderAndEndEditingResigns) {
  auto container = std::make_shared<View>();
  auto a = std::make_shared<TextField>();
  auto b = std::make_shared<TextField>();
  container->addSubview(a);
  container->addSubview(b);
  b->setHidden(true);
  EXPECT_TRUE(a->becomeFirstResponder());
  EXPECT_TRUE(b->becomeFirstResponder());
  EXPECT_FALSE(a->isFirstResponder());
  EXPECT_TRUE(b->isEditing());
  // Ending editing reaches only the receiver and the views below it, so the sibling keeps its
  // status until the shared container is asked.
  a->endEditing(true);  // not a's subtree
  EXPECT_TRUE(b->isFirstResponder());
  container->endEditing(true);
  EXPECT_FALSE(b->isFirstResponder());
  b->setEnabled(false);
  EXPECT_FALSE(b->becomeFirstResponder());
}

TEST_F(ControlsTest, LeftViewAndClearButtonFollowTheirModes) {
  auto field = std::make_shared<TextField>(Rect(0, 0, 200, 40));
  field->setLeftView(std::make_shared<View>(Rect(0, 0, 35, 30)));
  // Setting a left view isn't enough to show it: the mode a new field starts with keeps it out of
  // sight.
  EXPECT_FALSE(field->isLeftViewShown());
  field->setLeftViewMode(TextFieldViewMode::Always);
  EXPECT_TRUE(field->isLeftViewShown());
  // Centred vertically: (40 - 30) / 2 = 5.
  EXPECT_EQ(field->leftView()->frame(), Rect(0, 5, 35, 30));
  field->setClearButtonMode(TextFieldViewMode::WhileEditing);
  // The text is set before the first check, so the only thing still missing for the clear button
  // is editing.
  field->setText("x");
  EXPECT_FALSE(field->isClearButtonShown());
  field->becomeFirstResponder();
  EXPECT_TRUE(field->isClearButtonShown());
}

// A form's field gets its height from its constraints after the left view is set, as every account screen
// does it: the icon is centred then, the text starts right of it, and a touch on it edits the field.
TEST_F(ControlsTest, TheLeftViewIsCentredOnceTheFieldHasItsHeightAndTheTextStartsAfterIt) {
  auto window = std::make_shared<Window>();
  window->makeKeyAndVisible();
  window->setRootViewController(std::make_shared<ViewController>());
  auto field = std::make_shared<TextField>();
  auto left = std::make_shared<View>(Rect(0, 0, 35, 30));
  auto icon = std::make_shared<ImageView>(Rect(0, 0, 25, 25));
  left->addSubview(icon);
  field->setLeftView(left);
  field->setLeftViewMode(TextFieldViewMode::WhileEditing);
  window->rootViewController()->view()->addSubview(field);
  // Remaking replaces the earlier rules; adding a second height beside the first would leave two
  // that disagree. Draining the loop runs the layout pass, so the new frame can be read on return.
  const auto giveHeight = [&](double height) {
    field->remakeConstraints([height](ConstraintMaker& make) {
      make.top().equalToSuperview().offset(100);
      make.left().right().equalToSuperview();
      make.height().equalTo(height);
    });
    loop.drain();
  };
  giveHeight(45);
  // (45 - 30) / 2 = 7.5, although the field had no height when the left view was given to it.
  EXPECT_EQ(left->frame(), Rect(0, 7.5, 35, 30));
  EXPECT_TRUE(left->isHidden());  // not while the field is not edited
  // With the left view hidden the text has a margin of 6 points on both sides, which leaves 363 of
  // 375.
  EXPECT_EQ(field->textRect(), Rect(6, 0, 375 - 12, 45));

  UiDriver driver(loop);
  // Taken in window coordinates while the icon is still hidden. It stays valid for the second tap
  // because the field's height hasn't changed by then.
  const Rect iconFrame = icon->convertRectToView(icon->bounds(), nullptr);
  ASSERT_TRUE(driver.tapAt(Point{5, iconFrame.midY()}));
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_FALSE(left->isHidden());
  // The shown left view replaces the left margin, so the text starts at 35 and only the right
  // margin of 6 remains.
  EXPECT_EQ(field->textRect(), Rect(35, 0, 375 - 35 - 6, 45));
  // The icon itself, once shown, is the field's too.
  field->resignFirstResponder();
  field->setLeftViewMode(TextFieldViewMode::Always);
  ASSERT_TRUE(driver.tapAt(Point{iconFrame.midX(), iconFrame.midY()}));
  EXPECT_TRUE(field->isFirstResponder());
  giveHeight(60);
  EXPECT_EQ(left->frame(), Rect(0, 15, 35, 30));
}

TEST_F(ControlsTest, SegmentedControlReportsOnlyChanges) {
  auto s = std::make_shared<SegmentedControl>(std::vector<std::string>{"微游戏", "小游戏"});
  s->setFrame(Rect(0, 100, 247, 44));
  s->setSelectedSegmentIndex(0);
  std::vector<int> changes;
  s->addAction(ControlEvent::ValueChanged, [&](Control& c) {
    changes.push_back(static_cast<SegmentedControl&>(c).selectedSegmentIndex());
  });
  s->selectSegment(0);
  s->selectSegment(1);
  // An index past the last segment clears the selection, and that counts as a change: -1 is
  // reported. Choosing segment 0 again reported nothing.
  s->selectSegment(5);
  EXPECT_EQ(changes, (std::vector<int>{1, -1}));
  // The selection is -1 at this point, so a segment has to be chosen again before the stripe has a
  // title to sit under.
  s->setSelectedSegmentIndex(1);
  s->setTitleTextAttributes({Color::white(), Font::systemFont(18)}, ControlState::Selected);
  s->setIndicatorHeight(3);
  s->setIndicatorEdgeInsets(EdgeInsets{0, 0, -6, 0});
  const Rect stripe = s->indicatorFrame();
  EXPECT_EQ(stripe.width(), 54);  // three CJK characters of 18 points
  EXPECT_EQ(stripe.height(), 3);
  // The stripe normally lies on the bottom edge, at 44 - 3 = 41. The bottom inset of -6 pushes it
  // down to 47, outside the control's bounds.
  EXPECT_EQ(stripe.y(), 44 - 3 + 6);
  EXPECT_DOUBLE_EQ(stripe.midX(), 247 * 0.75);
}

TEST_F(ControlsTest, ImagesByNameAndAMissingOneLeavesTheViewEmpty) {
  auto image = Image::named("no_data");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), (Size{133, 133}));
  EXPECT_EQ(Image::named("no_such_picture"), nullptr);
  // A name that climbs out with ".." finds no image, just like an unknown one.
  EXPECT_EQ(Image::named("../ui/SampleForm"), nullptr);
  auto view = std::make_shared<ImageView>();
  view->setImageNamed("no_such_picture");
  EXPECT_EQ(view->image(), nullptr);
  EXPECT_EQ(view->sizeThatFits({}), (Size{0, 0}));
}

TEST_F(ControlsTest, ScrollOffsetStaysWithinTheContent) {
  auto s = std::make_shared<ScrollView>(Rect(0, 0, 100, 100));
  s->setContentSize(Size{100, 300});
  s->setContentOffset(Point{0, 500});
  // The largest offset is content minus viewport: 300 - 100 = 200 down and 100 - 100 = 0 across.
  EXPECT_EQ(s->contentOffset(), (Point{0, 200}));
  s->setContentOffset(Point{-5, -5});
  EXPECT_EQ(s->contentOffset(), (Point{0, 0}));
}

// A narrow character is half the font size wide, a CJK character or an emoji the full size. Bold
// adds a tenth (2 × 10 × 1.1 = 22), and a line is 1.2 times the size high (12 gives 14.4).
TEST_F(ControlsTest, HeadlessTextMetricsAreFixed) {
  EXPECT_EQ(TextMetrics::measure("QQ", Font::systemFont(12)).width, 12);
  EXPECT_EQ(TextMetrics::measure("QQ", Font::boldSystemFont(20)).width, 22);
  EXPECT_EQ(TextMetrics::measure("微信", Font::systemFont(12)).width, 24);
  EXPECT_DOUBLE_EQ(TextMetrics::measure("微信", Font::systemFont(12)).height, 14.4);
  EXPECT_EQ(TextMetrics::measure("😀", Font::systemFont(10)).width, 10);
}
