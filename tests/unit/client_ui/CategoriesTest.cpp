/*
 * Tests helper functions for buttons, text fields, bar items and views: a countdown title, the
 * placing of image and title, frame setters, a timed touch lock and moving the window clear of the
 * keyboard. Countdown and lock run on the fixture's loop, so the tests advance its clock to exact
 * instants and, for the countdown, also check that no timer is left. The keyboard tests post the
 * notifications themselves and read the window's frame. A moved window stays where it is until the
 * hide notification or the test puts it back.
 */
#include <thread>

#include "ClientUiTest.h"
#include "client/Expand/Category/UIBarButtonItem+Extension.h"
#include "client/Expand/Category/UIButton+Extension.h"
#include "client/Expand/Category/UITextField+Extension.h"
#include "client/Expand/Category/UIView+Extension.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiDriver.h"

using namespace platform::ui;
using namespace std::chrono_literals;

// Gives the button a title, a colour and a touch counter, which is the state the countdown has to
// restore. The button sits in the root screen's view, so that a driver's tap can find it on
// screen.
class CountdownTest : public ClientUiTest {
 protected:
  void SetUp() override {
    ClientUiTest::SetUp();
    button = std::make_shared<Button>(Button::Type::Custom, Rect(20, 300, 120, 44));
    button->setTitle("发送验证码", ControlState::Normal);
    button->setBackgroundColor(Color::rgb(22, 171, 242));
    button->addAction(ControlEvent::TouchUpInside, [this](Control&) { ++touches; });
    window()->rootViewController()->view()->addSubview(button);
  }
  // The title after each second from the start, the start included.
  std::vector<std::string> titlesOver(int seconds) {
    // Returns one entry more than the seconds asked for: entry i is the title i seconds after the
    // start. The drain lets work due at once happen before entry 0 is read.
    std::vector<std::string> titles;
    loop.drain();
    titles.push_back(button->currentTitle());
    for (int i = 0; i < seconds; ++i) {
      loop.advance(1s);
      titles.push_back(button->currentTitle());
    }
    return titles;
  }
  std::shared_ptr<Button> button;
  int touches = 0;
};

TEST_F(CountdownTest, SixtySecondsRunFiftyNineToOneThenTheTitleReturns) {
  UIButtonExtension::startTime(button, 60, "发送验证码", "倒计时");
  // Read before the loop has run, so the colour has to change within the call itself.
  EXPECT_EQ(button->backgroundColor(), Color::lightGray());
  const auto titles = titlesOver(60);
  for (int i = 0; i < 59; ++i) {
    char expected[32];
    // Second 0 shows 59 and second 58 shows 01, padded to two digits.
    std::snprintf(expected, sizeof expected, "倒计时(%02d)", 59 - i);
    EXPECT_EQ(titles[i], expected) << "second " << i;
  }
  // A count of 60 lasts 59 seconds, because the first title already shows 59. The entry after it
  // shows that no further tick overwrites the restored title.
  EXPECT_EQ(titles[59], "发送验证码");
  EXPECT_EQ(titles[60], "发送验证码");
  EXPECT_EQ(button->backgroundColor(), Color::rgb(22, 171, 242));
  EXPECT_TRUE(button->isUserInteractionEnabled());
  EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

TEST_F(CountdownTest, TouchesDoNothingWhileCountingAndWorkAfter) {
  UiDriver driver(loop);
  UIButtonExtension::startTime(button, 60, "发送验证码", "倒计时");
  loop.drain();
  EXPECT_FALSE(driver.tap(button));
  loop.advance(30s);
  EXPECT_FALSE(driver.tap(button));
  // 30 + 29 = 59 seconds, the instant at which the title returns, so touches come back together
  // with it.
  loop.advance(29s);
  EXPECT_TRUE(driver.tap(button));
  EXPECT_EQ(touches, 1);
}

// 90 starts at 89, shown as 89 % 60 = 29. After 29 seconds 60 are left and appear as 00, and one
// second later 59 appears as 59, so the display runs through 00 without ending the countdown.
TEST_F(CountdownTest, CountsAboveAMinuteShowTheSecondsModuloSixty) {
  UIButtonExtension::startTime(button, 90, "发送验证码", "倒计时");
  const auto titles = titlesOver(31);
  EXPECT_EQ(titles[0], "倒计时(29)");
  EXPECT_EQ(titles[29], "倒计时(00)");
  EXPECT_EQ(titles[30], "倒计时(59)");
}

TEST_F(CountdownTest, ACountOfOneRestoresAtOnce) {
  // The first value would be 1 - 1 = 0, so there is nothing to count and the button is restored on
  // the first run of the loop. The extra second shows that no tick comes late.
  UIButtonExtension::startTime(button, 1, "发送验证码", "倒计时");
  loop.drain();
  EXPECT_EQ(button->currentTitle(), "发送验证码");
  EXPECT_EQ(button->backgroundColor(), Color::rgb(22, 171, 242));
  loop.advance(1s);
  EXPECT_EQ(button->currentTitle(), "发送验证码");
  EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

TEST_F(CountdownTest, AClosedScreenIsNeverTouchedAndTheTimerStops) {
  std::weak_ptr<Button> weak = button;
  UIButtonExtension::startTime(button, 60, "发送验证码", "倒计时");
  loop.advance(3s);
  // Replacing the root screen releases the view tree's hold on the button, and the reset below
  // releases the fixture's. The button can be freed just if the running countdown does not own it.
  window()->setRootViewController(std::make_shared<ViewController>());
  button.reset();
  ASSERT_TRUE(weak.expired());
  loop.advance(2s);  // would have set a title on a freed button
  // The timer has to end by itself once the button is gone; otherwise it would go on firing for
  // nothing.
  EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

using CategoriesTest = ClientUiTest;

TEST_F(CategoriesTest, RoundedButton) {
  Button b;
  UIButtonExtension::zj_SetBtnBorderRadius(b);
  EXPECT_EQ(b.cornerRadius(), 5.0);
  EXPECT_TRUE(b.clipsToBounds());
}

TEST_F(CategoriesTest, ImageAboveTitleInsetsComeFromTheCurrentFrames) {
  auto b = std::make_shared<Button>(Button::Type::Custom, Rect(0, 0, 65, 80));
  b->setImage(Image::named("wechat"), ControlState::Normal);
  b->setTitle("微信", ControlState::Normal);
  b->setFont(Font::systemFont(12));
  // Measured before the call, because the insets move both frames and the expected values come
  // from the old ones.
  const Size image = b->imageView()->frame().size;
  const Size title = b->titleLabel()->frame().size;
  UIButtonExtension::zj_VerticalImageAndTitleWithSpacing(*b, 5);
  // A negative inset extends the area on its side. The image is drawn up by the title's height
  // plus the spacing and to the right by the title's width; the title moves left and down by the
  // image's measures in the same way.
  EXPECT_EQ(b->imageEdgeInsets(), (EdgeInsets{-(title.height + 5), 0, 0, -title.width}));
  EXPECT_EQ(b->titleEdgeInsets(), (EdgeInsets{0, -image.width, -(image.height + 5), 0}));
  // The image now stands above the title, both centred.
  EXPECT_LT(b->imageView()->frame().maxY(), b->titleLabel()->frame().y() + 0.01);
  // Both share the button's centre line, half of its width of 65.
  EXPECT_DOUBLE_EQ(b->imageView()->frame().midX(), 32.5);
  EXPECT_DOUBLE_EQ(b->titleLabel()->frame().midX(), 32.5);
}

TEST_F(CategoriesTest, ATitleCutShortIsMeasuredAtItsFullWidth) {
  auto b = std::make_shared<Button>(Button::Type::Custom, Rect(0, 0, 30, 80));
  b->setImage(Image::named("sw"), ControlState::Normal);
  b->setTitle("快捷登录", ControlState::Normal);
  b->setFont(Font::systemFont(12));
  // Four characters at 12 points need 48, but the button is 30 wide, so the label's frame is cut
  // short. Taking the width from that frame would shift the image too little.
  ASSERT_LT(b->titleLabel()->frame().width(), 48);
  UIButtonExtension::zj_VerticalImageAndTitleWithSpacing(*b, 5);
  EXPECT_EQ(b->imageEdgeInsets().right, -48);
}

TEST_F(CategoriesTest, LeftIconKeepsItsSizeWhateverTheImage) {
  // The last name has no image behind it; the icon view must still be there at its fixed size.
  for (const char* name : {"ic_password", "no_data", "no_such_image"}) {
    SCOPED_TRACE(name);
    auto field = std::make_shared<TextField>(Rect(0, 0, 300, 44));
    UITextFieldExtension::zj_SetLeftViewWithImageName(*field, name);
    ASSERT_TRUE(field->leftView());
    // The 25-point icon sits at the left of a holder 35 wide, which leaves 10 points before the
    // text.
    EXPECT_EQ(field->leftView()->frame().size, (Size{35, 30}));
    EXPECT_EQ(field->leftViewMode(), TextFieldViewMode::Always);
    auto icon = std::dynamic_pointer_cast<ImageView>(field->leftView()->subviews().at(0));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->frame(), Rect(0, 0, 25, 25));
  }
}

TEST_F(CategoriesTest, ImageBarItemIsA30PointButtonInAContainer) {
  int backs = 0;
  auto item = UIBarButtonItemExtension::zj_itemWithimage_selImage(
      Image::named("ic_arrow_left"), Image::named("ic_arrow_left"), [&] { ++backs; });
  ASSERT_EQ(item->kind(), BarButtonItem::Kind::CustomView);
  EXPECT_EQ(item->customView()->frame(), Rect(0, 0, 30, 30));
  auto button = std::dynamic_pointer_cast<Button>(item->customView()->subviews().at(0));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->imageForState(ControlState::Selected)->name(), "ic_arrow_left");
  // Shown in a bar on screen, its button takes the tap where the bar put it.
  auto nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
  // A bar item has no place on screen of its own; pushing a page that carries it makes the bar lay
  // it out.
  window()->setRootViewController(nav);
  auto page = std::make_shared<ViewController>();
  page->navigationItem().setLeftBarButtonItem(item);
  nav->pushViewController(page, false);
  UiDriver driver(loop);
  ASSERT_TRUE(driver.tapBarItem(item));
  EXPECT_EQ(backs, 1);

  // This variant takes the image's own size instead of 30 by 30, and accepts a null highlighted
  // image and an empty handler.
  auto fitted = UIBarButtonItemExtension::zj_itemWithimage_highImage(Image::named("ic_cancel"), nullptr, {});
  EXPECT_EQ(fitted->customView()->frame().size, Image::named("ic_cancel")->size());
}

TEST_F(CategoriesTest, FrameSettersChangeOnlyTheirOwnPart) {
  View v(Rect(10, 20, 40, 30));
  // The edge and centre setters move the view and keep its size: x = 100 - 40 = 60, then y = 100 -
  // 30 = 70, then x = 0 - 20 = -20. The width setter keeps the left edge, so the right one ends at
  // -20 + 10 = -10, and the vertical centre is 70 + 15 = 85.
  UIViewExtension::setZj_right(v, 100);
  EXPECT_EQ(v.frame(), Rect(60, 20, 40, 30));
  UIViewExtension::setZj_bottom(v, 100);
  EXPECT_EQ(v.frame(), Rect(60, 70, 40, 30));
  UIViewExtension::setZj_centerX(v, 0);
  EXPECT_EQ(v.frame(), Rect(-20, 70, 40, 30));
  UIViewExtension::setZj_width(v, 10);
  EXPECT_EQ(UIViewExtension::zj_right(v), -10);
  EXPECT_EQ(UIViewExtension::zj_centerY(v), 85);
}

TEST_F(CategoriesTest, TouchLockTakesNanosecondsAndDefaultsToOneSecond) {
  auto v = std::make_shared<View>();
  // The view is open again after exactly 500 nanoseconds, so the time must not be rounded up to a
  // coarser unit on the way to the timer.
  UIViewExtension::disableAWhile(v, std::chrono::nanoseconds(500));
  EXPECT_FALSE(v->isUserInteractionEnabled());
  loop.advance(std::chrono::nanoseconds(500));
  EXPECT_TRUE(v->isUserInteractionEnabled());
  UIViewExtension::disableAWhile(v);
  // One millisecond short of the default the lock still holds, which fixes it at one second and
  // not merely near it.
  loop.advance(999ms);
  EXPECT_FALSE(v->isUserInteractionEnabled());
  loop.advance(1ms);
  EXPECT_TRUE(v->isUserInteractionEnabled());
}

TEST_F(CategoriesTest, DoneBarEndsEditingAndPlaceholderSetUp) {
  auto field = std::make_shared<TextField>(Rect(0, 0, 300, 44));
  window()->addSubview(field);
  UITextFieldExtension::setTextFieldInputAccessoryView(field);
  EXPECT_EQ(field->keyboardType(), KeyboardType::DecimalPad);
  EXPECT_FALSE(field->autocorrection());
  ASSERT_TRUE(field->inputAccessoryView());
  EXPECT_EQ(field->inputAccessoryView()->frame(), Rect(0, 0, 375, 40));
  auto done = std::dynamic_pointer_cast<Button>(field->inputAccessoryView()->subviews().at(0));
  ASSERT_TRUE(done);
  EXPECT_EQ(done->currentTitle(), "完成");
  // Editing has to be under way, or the check after the button's event would pass without the
  // button doing anything.
  field->becomeFirstResponder();
  done->sendActions(ControlEvent::TouchUpInside);
  EXPECT_FALSE(field->isFirstResponder());

  UITextFieldExtension::setupPlaceholderColor(*field);
  EXPECT_EQ(field->placeholderColor(), Color::white());
  EXPECT_EQ(field->leftView()->frame().width(), 10);
  EXPECT_EQ(field->clearButtonMode(), TextFieldViewMode::WhileEditing);
}

class KeyboardCoverTest : public ClientUiTest {
 protected:
  // A field at `y` in the window (20 points below the top of a view at `y` - 20), 40 points high.
  std::shared_ptr<TextField> fieldAt(double y) {
    // The holder makes the field's own y, 20, differ from its y in the window. For y = 500 the
    // holder stands at 480, so a helper that read the field's frame without converting it would be
    // 480 points off.
    auto holder = std::make_shared<View>(Rect(0, y - 20, 375, 100));
    auto field = std::make_shared<TextField>(Rect(10, 20, 300, 40));
    holder->addSubview(field);
    window()->rootViewController()->view()->addSubview(holder);
    UITextFieldExtension::zj_preventKeyboardCover(field);
    return field;
  }
  // Describes a keyboard at the bottom of a 667-point screen: a height of 260 puts its top at 407.
  // The hide notification is posted with the same frame, so its name is what tells the two apart.
  static void keyboard(const char* name, double height) {
    postKeyboardNotification(name, KeyboardMove{Rect(0, 667 - height, 375, height), 0.25});
  }
};

TEST_F(KeyboardCoverTest, TheWindowMovesUpByTheOverlapOfTheEditingField) {
  struct Case {
    double fieldY;
    bool editing;
    double keyboardHeight;
    double windowY;
  };
  // The shift is keyboard height + field top + 40 - 667 + 5 and applies just when positive. A
  // height of 216 gives 94; a top of 362 under 260 gives exactly 0 and 363 gives 1, while 100
  // gives -262 and no move.
  const std::vector<Case> cases = {
      // 260 + 500 + 40 - 667 + 5
      {500, true, 260, -138},
      {500, true, 216, -94},
      // The field stays clear of the keyboard, by 5 points or more.
      {100, true, 260, 0},
      {362, true, 260, 0},
      {363, true, 260, -1},
      // Another field is being edited, or none.
      {500, false, 260, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fieldY);
    // No hide notification is posted between the cases, so the shift of the last one has to be
    // undone by hand.
    window()->setFrame(Screen::mainBounds());
    auto field = fieldAt(c.fieldY);
    if (c.editing) field->becomeFirstResponder();
    keyboard(kKeyboardWillShowNotification, c.keyboardHeight);
    EXPECT_EQ(window()->frame(), Rect(0, c.windowY, 375, 667));
    // A field left editing would answer the next case's notification as well and move the window
    // for the wrong position.
    field->resignFirstResponder();
    field->superview()->removeFromSuperview();
  }
}

TEST_F(KeyboardCoverTest, TheWindowReturnsWhenTheKeyboardGoesDownOverTheEditingField) {
  auto field = fieldAt(500);
  field->becomeFirstResponder();
  keyboard(kKeyboardWillShowNotification, 260);
  ASSERT_EQ(window()->frame().y(), -138);
  // Showing again over the moved window gives the same place: the field's top is read in the window.
  keyboard(kKeyboardWillShowNotification, 260);
  EXPECT_EQ(window()->frame().y(), -138);
  keyboard(kKeyboardWillHideNotification, 260);
  EXPECT_EQ(window()->frame(), Screen::mainBounds());

  keyboard(kKeyboardWillShowNotification, 260);
  // Editing ends before the hide notification arrives, so the helper no longer acts for this field
  // and the window keeps its shift.
  field->resignFirstResponder();
  keyboard(kKeyboardWillHideNotification, 260);
  EXPECT_EQ(window()->frame().y(), -138);
}

TEST_F(KeyboardCoverTest, AFieldThatIsGoneMovesNothing) {
  auto field = fieldAt(500);
  field->becomeFirstResponder();
  field->resignFirstResponder();
  field->superview()->removeFromSuperview();
  std::weak_ptr<TextField> gone = field;
  field.reset();
  // The helper's registration must not own the field, or it would still be alive here.
  ASSERT_TRUE(gone.expired());
  keyboard(kKeyboardWillShowNotification, 260);
  // Posted again to cover a notification that comes after one has already met the vanished field.
  keyboard(kKeyboardWillShowNotification, 260);
  EXPECT_EQ(window()->frame(), Screen::mainBounds());
}

TEST_F(KeyboardCoverTest, ANotificationWithoutTheKeyboardsFrameIsIgnored) {
  auto field = fieldAt(500);
  field->becomeFirstResponder();
  // First a text where the frame is expected, then a notification without any data; the field is
  // being edited both times, so just the lack of a frame can keep the window still.
  platform::NotificationCenter::defaultCenter().post(kKeyboardWillShowNotification,
                                                     {{"UIKeyboardFrameEndUserInfoKey", "big"}});
  platform::NotificationCenter::defaultCenter().post(kKeyboardWillShowNotification);
  EXPECT_EQ(window()->frame(), Screen::mainBounds());
}
