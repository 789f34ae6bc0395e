/*
 * Exercises the base classes for screens, lists, grids and table cells, together with the window
 * spinner and the check for notched phones. Small subclasses record or bind what the hooks give
 * them, and the tests put screens into the fixture's window, draining the loop where layout or
 * spinner changes have to arrive first. Loading keeps a fixed order: the interface file's outlets
 * are bound, the styling hook runs inside the base's viewDidLoad, and the screen's own code
 * follows. The no-content placeholder belongs to its screen and is reused while it is shown.
 */
#include "client/Config/FoundationClass/QVRootViewController.h"

#include "ClientUiTest.h"
#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"
#include "client/Config/FoundationClass/QVRootCollectionViewController.h"
#include "client/Config/FoundationClass/QVRootTableViewCell.h"
#include "client/Config/FoundationClass/QVRootTableViewController.h"
#include "client/Config/QVMacros.h"
#include "platform/ui/FrameLayout.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiDriver.h"

using namespace platform::ui;

namespace {

// Notes the order in which its hooks run. It calls the base's viewDidLoad before adding its own
// step, so "style" comes first just if the base runs the hook during that call.
class StyledScreen : public QVRootViewController {
 public:
  void setupXIBControlsAttribute() override { steps.push_back("style"); }
  void viewDidLoad() override {
    QVRootViewController::viewDidLoad();
    steps.push_back("own loading");
  }
  std::vector<std::string> steps;
};

// A row that shows its model's title.
class TitleCell : public QVRootTableViewCell {
 public:
  // A model without a title gives an empty string; a model that is not a JSON object makes value()
  // throw.
  void setCellModel(const nlohmann::json& model) override { title = model.value("title", ""); }
  std::string title;
};

}  // namespace

using BaseScreensTest = ClientUiTest;

TEST_F(BaseScreensTest, StylingHookRunsInsideTheBaseLoadingBeforeTheScreensOwn) {
  auto screen = std::make_shared<StyledScreen>();
  // Loads the view without a window, so the recorded steps come from loading and not from
  // appearing on screen.
  screen->loadViewIfNeeded();
  EXPECT_EQ(screen->steps, (std::vector<std::string>{"style", "own loading"}));
}

TEST_F(BaseScreensTest, LeavingANativeScreenAnyWayHidesTheWindowSpinner) {
  auto& hud = WindowHud::shared();
  auto first = std::make_shared<QVRootViewController>();
  auto nav = std::make_shared<NavigationController>(first);
  window()->setRootViewController(nav);
  struct Step {
    const char* name;
    std::function<void()> leave;
  };
  // Pushed by the first step and popped by the second, so the steps depend on the order of the
  // list.
  auto second = std::make_shared<QVRootViewController>();
  auto modal = std::make_shared<QVRootViewController>();
  const std::vector<Step> steps{
      {"push", [&] { nav->pushViewController(second, true); }},
      {"pop", [&] { nav->popViewController(true); }},
      {"dismissal", [&] { modal->dismissViewController(true); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // Presented before the spinner is shown, so that hiding it can be credited to the step's own
    // way of leaving.
    if (std::string(step.name) == "dismissal") first->presentViewController(modal, false);
    QVProgressHUD::showProgressCircleHUD();
    loop.drain();
    // Without this check the test would also pass if the spinner had never come up.
    ASSERT_TRUE(hud.spinnerShown());
    step.leave();
    loop.drain();
    EXPECT_FALSE(hud.spinnerShown());
  }
}

TEST_F(BaseScreensTest, NoContentPlaceholderIsMadeOnceAndLaidOutUnderThePicture) {
  auto screen = std::make_shared<QVRootViewController>();
  window()->setRootViewController(screen);
  screen->noContentWarmView();
  // The repeated call must find the placeholder already shown; a second box would raise the
  // subview count to 2.
  screen->noContentWarmView();
  loop.drain();
  int placeholders = 0;
  // The comparison adds 1 for each subview that is the placeholder itself.
  for (const auto& v : screen->view()->subviews()) placeholders += v == screen->noContentView();
  EXPECT_EQ(placeholders, 1);
  EXPECT_EQ(screen->view()->subviews().size(), 1u);
  auto box = screen->noContentView();
  EXPECT_EQ(box->frame(), Rect(0, 0, 375, 667));
  EXPECT_EQ(box->backgroundColor(), Color::white());
  // The picture is centred in 375 by 667: (375 - 133) / 2 = 121 and (667 - 133) / 2 = 267. The
  // label starts 10 points below it, at 267 + 133 + 10 = 410.
  EXPECT_EQ(screen->warmImgV()->frame(), Rect(121, 267, 133, 133));
  EXPECT_EQ(screen->warmLab()->frame(), Rect(0, 410, 375, 30));
  EXPECT_EQ(screen->warmLab()->text(), "暂无数据,请到别处瞅瞅!");
  EXPECT_EQ(screen->warmImgV()->image()->name(), "no_data");

  screen->noNetworkWarnView();  // into the shown placeholder, beside the label
  loop.drain();
  EXPECT_EQ(screen->againBtn()->superview(), box);
  EXPECT_EQ(screen->warmLab()->superview(), box);
  // The button takes exactly the label's frame, and the label stays in the box with it.
  EXPECT_EQ(screen->againBtn()->frame(), Rect(0, 410, 375, 30));
}

TEST_F(BaseScreensTest, AgainButtonTakesThePlaceholderDownAndRunsTheBlock) {
  auto screen = std::make_shared<QVRootViewController>();
  window()->setRootViewController(screen);
  screen->removeNoContentView();  // nothing shown: nothing changes
  EXPECT_TRUE(screen->view()->subviews().empty());
  screen->noNetworkWarnView();
  loop.drain();
  UiDriver driver(loop);
  ASSERT_TRUE(driver.tap("点击重新获取数据"));  // no block set: only taken down
  EXPECT_TRUE(screen->view()->subviews().empty());
  int again = 0;
  // The block is set on the screen, before the placeholder is shown again. The count of 1 then
  // comes from the second tap, as the first one found no block to run.
  screen->setAgainBtnClickBlock([&] { ++again; });
  screen->noNetworkWarnView();
  loop.drain();
  ASSERT_TRUE(driver.tap(screen->againBtn()));
  EXPECT_EQ(again, 1);
  EXPECT_TRUE(screen->view()->subviews().empty());
}

TEST_F(BaseScreensTest, ListAndGridScreensDifferAsTheirRulesSay) {
  auto list = std::make_shared<QVRootTableViewController>();
  window()->setRootViewController(list);
  list->WarmViewWithTitle("暂无礼包");
  // Shorter than the base screen's placeholder, which fills the window: 667 - 49 - 64 = 554 points
  // instead of 667.
  EXPECT_EQ(list->noContentView()->frame(), Rect(0, 0, 375, 667 - 49 - 64));
  EXPECT_EQ(list->warmLab()->text(), "暂无礼包");
  // A title given to WarmViewWithTitle does not stick; the plain call brings the default text
  // back.
  list->noContentWarmView();
  EXPECT_EQ(list->warmLab()->text(), "暂无数据,请到别处瞅瞅!");

  auto grid = std::make_shared<QVRootCollectionViewController>();
  window()->setRootViewController(grid);
  grid->noContentWarmView();
  // Kept to compare identity: asking again must return this same box.
  auto first = grid->noContentView();
  grid->noContentWarmView();  // not taken down first
  EXPECT_EQ(grid->noContentView(), first);
}

TEST_F(BaseScreensTest, NotchedPhoneTest) {
  struct Case {
    const char* name;
    platform::DeviceProfile profile;
    bool withWindow;
    bool expected;
  };
  auto notched = platform::DeviceProfile::notchedPhone();
  auto oldNotched = notched;
  oldNotched.systemVersion = "10.3";
  auto tablet = platform::DeviceProfile::tablet();
  tablet.bottomSafeAreaInset = 20;
  // Starting from the notched phone, the false rows take away one condition each: the window, a
  // recent enough system, and being a phone. The tablet is given an inset of 20 to show that an
  // inset alone does not decide it.
  const std::vector<Case> cases{
      {"standard phone", platform::DeviceProfile::standardPhone(), true, false},
      {"notched phone", notched, true, true},
      {"notched phone, no window yet", notched, false, false},
      {"system 10", oldNotched, true, false},
      {"tablet with an inset", tablet, true, false},
  };
  // Keeps hold of the window while a case sets the delegate's to null, and serves to put it back
  // for the fixture afterwards.
  auto keep = delegate->window_;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // isIPhoneXSeries takes no argument and answers from shared state, so profile and window are
    // both set before each call.
    platform::DeviceProfile::setCurrent(c.profile);
    delegate->window_ = c.withWindow ? keep : nullptr;
    EXPECT_EQ(isIPhoneXSeries(), c.expected);
  }
  delegate->window_ = keep;
}

namespace {

// A screen built from the shipped sample interface file, styled by the hook.
class SampleFormScreen : public QVRootViewController, public TextFieldDelegate {
 public:
  std::string interfaceFileName() const override { return "SampleForm"; }
  // Ties names from the interface file to members, so the strings have to match the file. The
  // outlets are weak pointers that do not keep the controls alive and must be locked before use.
  // The screen offers itself as a weak delegate too, so that this link does not keep it alive.
  void bindInterface(InterfaceBindings& b) override {
    b.outlet("nameField", nameField);
    b.outlet("passwordField", passwordField);
    b.outlet("submitButton", submitButton);
    b.constraintOutlet("topViewCons", topViewCons);
    b.action("submitClick:", [](Control&) {});
    b.delegate("owner", std::weak_ptr<SampleFormScreen>(sharedAs<SampleFormScreen>()));
  }
  void setupXIBControlsAttribute() override {
    // A weak pointer that was never filled counts as expired, so this records whether binding came
    // before styling.
    styledWithOutlets = !nameField.expired() && !topViewCons.expired();
    // The constraint's value becomes the form's top edge: 188 on a notched phone, and 164 on the
    // standard phone this test runs on.
    if (auto c = topViewCons.lock()) c->setConstant(isIPhoneXSeries() ? 188 : 164);
  }
  std::weak_ptr<TextField> nameField;
  std::weak_ptr<TextField> passwordField;
  std::weak_ptr<Button> submitButton;
  std::weak_ptr<LayoutConstraint> topViewCons;
  bool styledWithOutlets = false;
};

}  // namespace

TEST_F(BaseScreensTest, TheStylingHookSeesTheInterfaceFilesOutlets) {
  auto screen = std::make_shared<SampleFormScreen>();
  window()->setRootViewController(screen);
  loop.drain();
  // Stops here on a load error, because an unbound nameField would give a null pointer to the last
  // check.
  ASSERT_FALSE(screen->interfaceLoadError());
  EXPECT_TRUE(screen->styledWithOutlets);
  EXPECT_EQ(screen->nameField.lock()->superview()->frame().y(), 164);
}

TEST_F(BaseScreensTest, TheMaskingSpinnerTakesEveryTouchUntilHiddenAndTheOtherDoesNot) {
  auto button = std::make_shared<Button>(Button::Type::Custom, Rect(20, 300, 100, 44));
  int taps = 0;
  button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
  window()->rootViewController()->view()->addSubview(button);
  UiDriver driver(loop);
  QVProgressHUD::showProgressCircleHUD();
  loop.drain();
  EXPECT_FALSE(driver.tap(button));
  // The point lies inside the button, which spans 20 to 120 across and 300 to 344 down, so a touch
  // by position is held off like one aimed at the button.
  EXPECT_FALSE(driver.tapAt(Point{30, 310}));
  QVProgressHUD::hideHUD();
  loop.drain();
  EXPECT_TRUE(driver.tap(button));
  QVProgressHUD::showAnimationHUD();
  loop.drain();
  EXPECT_TRUE(driver.tap(button));
  // One tap after the masking spinner was hidden and one under the other spinner; the two blocked
  // ones never reached the action.
  EXPECT_EQ(taps, 2);
}

TEST_F(BaseScreensTest, ABaseCellKeepsTheSystemsSelectionAndLoading) {
  auto cell = std::make_shared<TitleCell>();
  // Calls go through the base type, so the title arrives just if setCellModel is dispatched to the
  // subclass.
  QVRootTableViewCell& base = *cell;
  base.awakeFromNib();
  EXPECT_FALSE(cell->isSelected());
  struct Step {
    bool selected;
    bool animated;
  };
  // Selects a cell that is already selected as well, and goes back and forth both with and without
  // animation.
  for (const Step step : {Step{true, false}, Step{true, true}, Step{false, true}, Step{true, true}}) {
    base.setSelected(step.selected, step.animated);
    EXPECT_EQ(cell->isSelected(), step.selected);
  }
  base.setCellModel({{"title", "礼包"}});
  EXPECT_EQ(cell->title, "礼包");
}
