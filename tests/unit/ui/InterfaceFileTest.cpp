/*
 * These tests load interface files, JSON descriptions of a screen's views, and check that the
 * names in a file and the names a screen binds agree. SampleFormController takes the whole path:
 * the window asks for its view, the file is loaded, outlets are connected, and taps and typing
 * reach its action and delegate. The table test feeds small JSON texts straight to
 * InterfaceFile::loadText with bindings built for the case. The remaining tests cover a file that
 * cannot be loaded and the files that are shipped.
 */
#include "platform/ui/InterfaceFile.h"

#include <functional>
#include <map>

#include "SampleForm.h"
#include "UiTestSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Window.h"

using namespace platform::ui;

using InterfaceFileTest = UiTest;

TEST_F(InterfaceFileTest, SampleScreenLoadsConnectedBeforeViewDidLoad) {
  auto window = std::make_shared<Window>();
  window->makeKeyAndVisible();
  auto screen = std::make_shared<SampleFormController>();
  window->setRootViewController(screen);
  // Frames are worked out by layout on the main queue, so the loop has to be drained before they
  // are read.
  loop.drain();
  // This stops the test early, because the lines below lock the outlets and dereference them
  // without a check.
  ASSERT_FALSE(screen->interfaceLoadError()) << screen->interfaceLoadError()->description;
  EXPECT_TRUE(screen->outletsAtLoad);
  auto name = screen->nameField.lock();
  auto password = screen->passwordField.lock();
  EXPECT_EQ(name->placeholder(), "请输入用户名");
  EXPECT_EQ(name->returnKeyType(), ReturnKeyType::Next);
  EXPECT_TRUE(password->isSecureTextEntry());
  // Constraints: the form below the top, the password field 10 below the name field.
  EXPECT_EQ(name->superview()->frame(), Rect(0, 64, 375, 200));
  // A frame is relative to the superview, so this 64 is measured inside the form and not from the
  // window's top. The width is 375 less a margin of 20 on each side.
  EXPECT_EQ(password->frame(), Rect(20, 64, 335, 44));
  // The constraint outlet refers to the live constraint: raising its constant from 64 to 164 moves
  // the form down by 100, but only once the loop has run the layout.
  screen->topViewCons.lock()->setConstant(164);
  loop.drain();
  EXPECT_EQ(name->superview()->frame().y(), 164);

  UiDriver driver(loop);
  ASSERT_TRUE(driver.tap("登录"));
  EXPECT_EQ(screen->submits, 1);
  ASSERT_TRUE(driver.typeInto(name, "player"));
  // Return goes to the focused name field, whose delegate, the screen itself, moves the focus to
  // the password field and records the field's identifier.
  ASSERT_TRUE(driver.pressReturn());
  EXPECT_TRUE(password->isFirstResponder());
  EXPECT_EQ(screen->returns, std::vector<std::string>{"nameField"});
}

namespace {

// Targets for the outlets of one table case. They are weak, so a slot is filled only while the
// loaded view tree is alive.
struct Bindings {
  std::weak_ptr<TextField> field;
  std::weak_ptr<Label> label;
  std::weak_ptr<LayoutConstraint> constraint;
};

// It holds one name of each sort: a view outlet, a delegate, an action and a constraint outlet.
// The mismatch cases reuse this text and bind one name too few or one too many.
const char* kGood = R"({"root": {"class": "View", "subviews": [
  {"class": "TextField", "outlet": "field", "delegate": "owner", "actions": {"editingChanged": "changed:"},
   "constraints": [{"attribute": "top", "constant": 5, "outlet": "topCons"}]}]}})";

// Binds exactly the four names in kGood, so a caller that adds another name gets a binding the
// file never uses.
void bindAll(InterfaceBindings& b, Bindings& slots, const std::shared_ptr<TextFieldDelegate>& delegate) {
  b.outlet("field", slots.field);
  b.constraintOutlet("topCons", slots.constraint);
  b.action("changed:", [](Control&) {});
  b.delegate("owner", delegate);
}

}  // namespace

// A name used by only one side is an error in either direction, so a typo cannot leave a control
// silently dead. The later cases cover bad content: a Button for a TextField slot, the misspelt
// key "txet", an unknown class, a short colour, a constraint to a missing view, broken JSON and a
// string given for a boolean.
TEST_F(InterfaceFileTest, EveryNameMustMatchBothWays) {
  auto delegate = std::make_shared<TextFieldDelegate>();
  struct Case {
    std::string name;
    std::string json;
    std::function<void(InterfaceBindings&, Bindings&)> bind;
    // A part of the expected error description. An empty text means that the load must succeed.
    std::string error;
  };
  const std::vector<Case> cases{
      {"good", kGood, [&](auto& b, auto& s) { bindAll(b, s, delegate); }, ""},
      {"outlet the screen lacks", kGood,
       [&](auto& b, auto& s) {
         b.constraintOutlet("topCons", s.constraint);
         b.action("changed:", [](Control&) {});
         b.delegate("owner", delegate);
       },
       "unknown outlet \"field\""},
      {"outlet the file lacks", kGood,
       [&](auto& b, auto& s) {
         bindAll(b, s, delegate);
         b.outlet("label", s.label);
       },
       "outlet \"label\" is not connected"},
      {"action the screen lacks", kGood,
       [&](auto& b, auto& s) {
         b.outlet("field", s.field);
         b.constraintOutlet("topCons", s.constraint);
         b.delegate("owner", delegate);
       },
       "unknown action \"changed:\""},
      {"action the file lacks", kGood,
       [&](auto& b, auto& s) {
         bindAll(b, s, delegate);
         b.action("other:", [](Control&) {});
       },
       "action \"other:\" is not connected"},
      {"delegate the screen lacks", kGood,
       [&](auto& b, auto& s) {
         b.outlet("field", s.field);
         b.constraintOutlet("topCons", s.constraint);
         b.action("changed:", [](Control&) {});
       },
       "unknown delegate \"owner\""},
      {"outlet of the wrong kind",
       R"({"root": {"class": "View", "subviews": [{"class": "Button", "outlet": "field"}]}})",
       [&](auto& b, auto& s) { b.outlet("field", s.field); }, "does not take this kind of view"},
      {"unknown property", R"({"root": {"class": "Label", "txet": "x"}})", [](auto&, auto&) {},
       "unknown property for Label"},
      {"unknown class", R"({"root": {"class": "Slider"}})", [](auto&, auto&) {}, "unknown class \"Slider\""},
      {"bad colour", R"({"root": {"class": "View", "backgroundColor": "#12"}})", [](auto&, auto&) {},
       "expected a colour"},
      {"constraint to an unknown view", R"({"root": {"class": "View", "subviews": [{"class": "View",
        "constraints": [{"attribute": "top", "to": "nowhere"}]}]}})",
       [](auto&, auto&) {}, "no view named \"nowhere\""},
      {"not JSON", "{", [](auto&, auto&) {}, "not valid JSON"},
      {"wrong value type", R"({"root": {"class": "View", "hidden": "yes"}})", [](auto&, auto&) {},
       "expected true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own bindings and slots, so names bound for one case cannot satisfy the
    // next.
    InterfaceBindings bindings;
    Bindings slots;
    c.bind(bindings, slots);
    auto result = InterfaceFile::loadText(c.json, bindings);
    if (c.error.empty()) {
      ASSERT_TRUE(result) << result.error().description;
      // The slots are read while result is still in scope, since they do not keep the views alive
      // themselves.
      EXPECT_FALSE(slots.field.expired());
      EXPECT_FALSE(slots.constraint.expired());
    } else {
      ASSERT_FALSE(result);
      EXPECT_NE(result.error().description.find(c.error), std::string::npos) << result.error().description;
      // Nothing is connected from a file that failed.
      EXPECT_TRUE(slots.field.expired());
    }
  }
}

// A failed load must not leave the screen without a view: view() still returns one, and the error
// names the file that was asked for.
TEST_F(InterfaceFileTest, AScreenWhoseFileFailsGetsAPlainViewAndTheError) {
  class Broken : public ViewController {
   public:
    std::string interfaceFileName() const override { return "NoSuchScreen"; }
  };
  auto screen = std::make_shared<Broken>();
  // Asking for the view is what starts the load, so this comes before the error is read.
  ASSERT_TRUE(screen->view());
  ASSERT_TRUE(screen->interfaceLoadError());
  EXPECT_NE(screen->interfaceLoadError()->description.find("NoSuchScreen"), std::string::npos);
}

// Every file under resources/ui/ must load against its screen's bindings.
TEST_F(InterfaceFileTest, EveryShippedFileLoads) {
  // Maps a file name to a factory for its screen. A newly shipped file needs an entry here, or the
  // lookup below fails the test.
  const std::map<std::string, std::function<std::shared_ptr<ViewController>()>> screens{
      {"SampleForm", [] { return std::make_shared<SampleFormController>(); }},
  };
  const auto names = InterfaceFile::shippedNames();
  // With no names the loop would check nothing and the test would pass without having loaded a
  // file.
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    auto it = screens.find(name);
    // The client's screens live in libraries above this one; their own tests load their files.
    if (it == screens.end() && name.rfind("VNK", 0) == 0) continue;
    ASSERT_NE(it, screens.end()) << "a shipped interface file without a screen";
    auto screen = it->second();
    screen->loadViewIfNeeded();
    EXPECT_FALSE(screen->interfaceLoadError()) << screen->interfaceLoadError()->description;
  }
}
