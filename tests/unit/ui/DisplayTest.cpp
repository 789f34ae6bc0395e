// The change notifications a renderer paints on demand from: every change to what it draws marks the view
// and tells the window, a setter given the value it holds tells nothing, and the HUD and the key window
// announce their own changes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

using namespace platform::ui;
using platform::Notification;
using platform::NotificationCenter;

namespace {

// One row of the table: how to build a view, what to do to it and which view must then need
// display. Rows are independent, because the test builds a new window, container and view for
// each.
struct Change {
  const char* what;
  std::function<std::shared_ptr<View>()> make;
  // Changes the view, which lies in `container`; returns the view that must be marked.
  std::function<View*(View& view, View& container)> apply;
  // Whether the same call a second time is no change.
  bool idempotent = true;
};

// Returns a factory, not a view, so every case starts from a fresh object. The frame is set here,
// before the test clears the marks, and so doesn't count as the change under test. T needs a
// default constructor.
template <typename T>
std::function<std::shared_ptr<View>()> make() {
  return [] {
    auto view = std::make_shared<T>();
    // The changes in the table must differ from this starting frame. Its centre is (60, 30), for
    // instance, so moving the centre to (90, 90) is a real move.
    view->setFrame(Rect(10, 10, 100, 40));
    return view;
  };
}

// Adapts a change written for a concrete type to the general signature and names the view itself
// as the one to be marked. The cast is unchecked, so a row must use the same T here as in its
// factory.
template <typename T>
std::function<View*(View&, View&)> on(std::function<void(T&)> change) {
  return [change](View& view, View&) {
    change(static_cast<T&>(view));
    return &view;
  };
}

// Built on the first call and shared afterwards. The rows hold only functions, no views, so
// nothing done in one case carries over to another. A new setter is covered by adding a row.
const std::vector<Change>& changes() {
  static const std::vector<Change> all = {
      {"frame", make<View>(), on<View>([](View& v) { v.setFrame(Rect(20, 10, 100, 40)); })},
      {"centre", make<View>(), on<View>([](View& v) {
         v.setCenter(Point{90, 90});
       })},
      {"hidden", make<View>(), on<View>([](View& v) { v.setHidden(true); })},
      {"alpha", make<View>(), on<View>([](View& v) { v.setAlpha(0.5); })},
      {"background", make<View>(), on<View>([](View& v) { v.setBackgroundColor(Color::rgb(1, 2, 3)); })},
      {"corner radius", make<View>(), on<View>([](View& v) { v.setCornerRadius(4); })},
      {"clipping", make<View>(), on<View>([](View& v) { v.setClipsToBounds(true); })},
      {"scroll offset", make<ScrollView>(), on<ScrollView>([](ScrollView& v) {
         // The content size has to come first: the offset is limited to the content, and 30 fits
         // only because 400 - 40 leaves 360 points to scroll. A repeat changes neither value, so
         // the row still counts as idempotent.
         v.setContentSize(Size{100, 400});
         v.setContentOffset(Point{0, 30});
       })},
      {"label text", make<Label>(), on<Label>([](Label& v) { v.setText("首页"); })},
      {"label attributed text", make<Label>(),
       on<Label>([](Label& v) { v.setAttributedText(AttributedString("a", Color::black())); })},
      {"label font", make<Label>(), on<Label>([](Label& v) { v.setFont(Font::boldSystemFont(9)); })},
      {"label colour", make<Label>(), on<Label>([](Label& v) { v.setTextColor(Color::white()); })},
      {"label alignment", make<Label>(),
       on<Label>([](Label& v) { v.setTextAlignment(TextAlignment::Right); })},
      {"label lines", make<Label>(), on<Label>([](Label& v) { v.setNumberOfLines(0); })},
      {"image", make<ImageView>(), on<ImageView>([](ImageView& v) { v.setImageNamed("logo"); }), false},
      {"content mode", make<ImageView>(),
       on<ImageView>([](ImageView& v) { v.setContentMode(ContentMode::ScaleAspectFit); })},
      {"button background image", make<Button>(),
       on<Button>([](Button& v) { v.setBackgroundImage(Image::named("logo"), ControlState::Normal); }),
       false},
      {"field text", make<TextField>(), on<TextField>([](TextField& v) { v.setText("alice"); })},
      {"field placeholder", make<TextField>(),
       on<TextField>([](TextField& v) { v.setPlaceholder("请输入"); })},
      {"field masking", make<TextField>(), on<TextField>([](TextField& v) { v.setSecureTextEntry(true); })},
      {"field border", make<TextField>(),
       on<TextField>([](TextField& v) { v.setBorderStyle(TextBorderStyle::RoundedRect); })},
      {"field font", make<TextField>(), on<TextField>([](TextField& v) { v.setFont(Font::systemFont(9)); })},
      {"field typing", make<TextField>(), on<TextField>([](TextField& v) { v.insertText("a"); }), false},
      {"field editing", make<TextField>(), on<TextField>([](TextField& v) { v.becomeFirstResponder(); })},
      {"overlay text", make<ProgressOverlay>(),
       on<ProgressOverlay>([](ProgressOverlay& v) { v.setLabelText("分享成功!"); })},
      {"overlay mode", make<ProgressOverlay>(),
       on<ProgressOverlay>([](ProgressOverlay& v) { v.setMode(ProgressOverlay::Mode::Text); })},
      {"overlay box", make<ProgressOverlay>(),
       on<ProgressOverlay>([](ProgressOverlay& v) { v.setBoxColor(Color::black()); })},
      {"tab title colour", make<TabBar>(),
       on<TabBar>([](TabBar& v) { v.setSelectedTitleColor(Color::rgb(22, 171, 242)); })},
      {"navigation bar tint", make<NavigationBar>(),
       on<NavigationBar>([](NavigationBar& v) { v.setBarTintColor(Color::white()); })},
      {"subview added", make<View>(),
       [](View& view, View&) {
         // Each call adds another child, so a repeat is a change again. It is the parent that must
         // be marked.
         view.addSubview(std::make_shared<View>(Rect(0, 0, 5, 5)));
         return &view;
       },
       false},
      {"removed from its superview", make<View>(),
       [](View& view, View& container) {
         // The removed view is no longer drawn. Its former container has to paint over the place
         // where it was, so that is the view to check.
         view.removeFromSuperview();
         return &container;
       },
       false},
      {"brought to the front", make<View>(),
       [](View&, View& container) {
         // The test puts a second small view into the container after this one, so the first in
         // the list has something to pass. A repeat would move that other view instead, which is a
         // change again.
         container.bringSubviewToFront(container.subviews().front());
         return &container;
       },
       false},
  };
  return all;
}

// Clears the mark on the view and everything below it, as if a renderer had just painted the tree.
// Building the tree leaves marks of its own, and without this step they would hide a setter that
// marks nothing.
void markAllDisplayed(View& view) {
  view.didDisplay();
  for (const auto& child : view.subviews()) markAllDisplayed(*child);
}

using DisplayTest = UiTest;

// Runs each row in two rounds. The first applies the change to a clean tree and expects a mark and
// a message to the window; the second repeats it and expects silence.
TEST_F(DisplayTest, EveryChangeARendererDrawsMarksItsViewAndTellsTheWindow) {
  for (const auto& change : changes()) {
    SCOPED_TRACE(change.what);
    auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    auto container = std::make_shared<View>(Rect(0, 0, 375, 667));
    window->addSubview(container);
    auto view = change.make();
    container->addSubview(view);
    // A sibling on top of the view, needed by the row that brings the view to the front: with a
    // single child there would be no order to change.
    container->addSubview(std::make_shared<View>(Rect(0, 0, 1, 1)));
    int told = 0;
    // Set only after the tree is complete, so adding the views isn't counted.
    window->setDisplayObserver([&] { ++told; });
    markAllDisplayed(*window);

    View* marked = change.apply(*view, *container);
    // At least one message, not exactly one: a row may change more than one property, as the
    // scroll row does with size and offset.
    EXPECT_GT(told, 0);
    EXPECT_TRUE(marked->needsDisplay());
    // Rows whose repeat is a change again, such as typing another letter or adding another child,
    // stop after the first round.
    if (!change.idempotent) continue;
    // Both traces of the first round have to go, the marks and the count, or the checks below
    // would see the old change.
    markAllDisplayed(*window);
    told = 0;
    change.apply(*view, *container);
    EXPECT_EQ(told, 0) << "the same value again is no change";
    EXPECT_FALSE(view->needsDisplay());
  }
}

TEST_F(DisplayTest, AViewOutsideTheWindowTellsItWhenItIsAdded) {
  auto window = std::make_shared<Window>(Rect(0, 0, 375, 667));
  int told = 0;
  window->setDisplayObserver([&] { ++told; });
  auto screen = std::make_shared<View>(Rect(0, 0, 375, 667));
  auto label = std::make_shared<Label>(Rect(0, 0, 100, 20));
  screen->addSubview(label);
  label->setText("礼包");
  // The observer is already in place, but the label has no window above it yet, so its change
  // reaches nobody.
  EXPECT_EQ(told, 0);
  window->addSubview(screen);
  // Adding the finished tree is reported once for the whole of it, not once per view. The window
  // itself is marked as well, so the changes made earlier still get painted.
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(window->needsDisplay());
}

TEST_F(DisplayTest, TheHudAnnouncesEachToastAndSpinnerChange) {
  int posts = 0;
  auto observation = NotificationCenter::defaultCenter().addObserver(kWindowHudDidChangeNotification,
                                                                     [&](const Notification&) { ++posts; });
  auto& hud = WindowHud::shared();
  hud.showToast("已复制");
  EXPECT_EQ(posts, 1);
  // Steps through fade in, display and fade out in one go. The toast is gone at the end and only
  // its removal has been posted, which makes two posts with its appearance; the fades add none.
  loop.advance(WindowHud::kToastFade + WindowHud::kToastShown + WindowHud::kToastFade);
  EXPECT_TRUE(hud.visibleToasts().empty());
  EXPECT_EQ(posts, 2);
  hud.showSpinner("加载中", true);
  hud.hideSpinner();
  // Showing and hiding the spinner add one post each to the two from the toast.
  EXPECT_EQ(posts, 4);
}

// The observer asks the application for the key window at the moment of the post, so the test also
// fixes the order: the new window must already be in place when the notification goes out.
// Otherwise the list would hold the previous key window.
TEST_F(DisplayTest, TheKeyWindowAnnouncesItselfOncePerChange) {
  std::vector<std::shared_ptr<Window>> announced;
  auto observation = NotificationCenter::defaultCenter().addObserver(
      kWindowDidBecomeKeyNotification,
      [&](const Notification&) { announced.push_back(Application::shared().keyWindow()); });
  auto first = std::make_shared<Window>(Rect(0, 0, 375, 667));
  auto second = std::make_shared<Window>(Rect(0, 0, 375, 667));
  first->makeKeyAndVisible();
  // The window is key already, so this second call must announce nothing.
  first->makeKeyAndVisible();
  second->makeKeyWindow();
  EXPECT_EQ(announced, (std::vector<std::shared_ptr<Window>>{first, second}));
}

}  // namespace
