/*
 * These tests pin down when a controller loads its view and in which order appearance calls arrive
 * as roots are replaced and screens presented or dismissed. The controllers in a test write to one
 * log, so a single comparison checks the order between them as well as within each. Weak pointers
 * show whether a replaced tree is really released.
 */
#include "platform/ui/ViewController.h"

#include "RecordingController.h"
#include "UiTestSupport.h"
#include "platform/ui/Window.h"

using namespace platform::ui;

namespace {

// Also writes the view's loading to the log.
class LoadRecordingController : public RecordingController {
 public:
  using RecordingController::RecordingController;
  void loadView() override {
    record("loadView");
    // The base call makes the view itself; recording first puts "loadView" ahead of "viewDidLoad".
    RecordingController::loadView();
  }
};

using Log = std::vector<std::string>;

}  // namespace

using ViewControllerTest = UiTest;

// Constructing a controller loads nothing. The first view() call does, and later calls return the
// same view, so each loading entry appears once.
TEST_F(ViewControllerTest, ViewLoadsLazilyOnce) {
  Log log;
  auto vc = std::make_shared<LoadRecordingController>("a", &log);
  EXPECT_FALSE(vc->isViewLoaded());
  EXPECT_TRUE(log.empty());
  auto v = vc->view();
  EXPECT_EQ(vc->view(), v);
  EXPECT_EQ(log, (Log{"a.loadView", "a.viewDidLoad"}));
  EXPECT_EQ(v->viewController(), vc);
  EXPECT_EQ(v->frame(), Rect(0, 0, 375, 667));
}

TEST_F(ViewControllerTest, ReplacingTheRootReleasesTheOldTree) {
  Log log;
  auto window = std::make_shared<Window>();
  std::weak_ptr<ViewController> oldRoot, oldPresented;
  // The inner scope drops the test's own strong pointers, leaving the window's tree as the only
  // owner of both controllers.
  std::weak_ptr<View> oldView;
  {
    auto a = std::make_shared<LoadRecordingController>("a", &log);
    window->setRootViewController(a);
    auto p = std::make_shared<LoadRecordingController>("p", &log);
    p->setModalPresentationStyle(ViewController::PresentationStyle::OverFullScreen);
    a->presentViewController(p, true);
    oldRoot = a;
    oldPresented = p;
    oldView = a->view();
  }
  // Clearing here leaves only the calls made by the replacement.
  log.clear();
  window->setRootViewController(std::make_shared<LoadRecordingController>("b", &log));
  EXPECT_TRUE(oldRoot.expired());
  EXPECT_TRUE(oldPresented.expired());
  EXPECT_TRUE(oldView.expired());
  // The presented screen goes first, then the old root, and only then is the new root loaded and
  // shown.
  EXPECT_EQ(log, (Log{"p.willDisappear", "p.didDisappear", "a.willDisappear", "a.didDisappear", "b.loadView",
                      "b.viewDidLoad", "b.willAppear", "b.didAppear"}));
  // Both old views have left the window; only the new root's view remains.
  EXPECT_EQ(window->subviews().size(), 1u);
}

// A full screen presentation hides its presenter, which therefore gets disappearance calls, and
// appearance calls again on dismissal. An OverFullScreen one leaves the presenter visible, so it
// gets neither.
TEST_F(ViewControllerTest, FullScreenPresentationCoversThePresenterAndOverlayDoesNot) {
  Log log;
  auto window = std::make_shared<Window>();
  auto a = std::make_shared<LoadRecordingController>("a", &log);
  window->setRootViewController(a);
  log.clear();
  auto full = std::make_shared<LoadRecordingController>("f", &log);
  bool done = false;
  a->presentViewController(full, true, [&] { done = true; });
  // The completion has already run when presentViewController returns, even with animation, so no
  // drain is needed.
  EXPECT_TRUE(done);
  // The calls interleave: the presenter's didDisappear waits until the new screen has appeared.
  // The dismissal below mirrors this.
  EXPECT_EQ(log, (Log{"a.willDisappear", "f.loadView", "f.viewDidLoad", "f.willAppear", "f.didAppear",
                      "a.didDisappear"}));
  EXPECT_EQ(a->presentedViewController(), full);
  EXPECT_EQ(full->presentingViewController(), a);
  EXPECT_EQ(window->frontmostLayer(), full->view());

  // A second presentation from the same presenter is refused.
  auto second = std::make_shared<LoadRecordingController>("s", &log);
  a->presentViewController(second, false);
  EXPECT_EQ(a->presentedViewController(), full);
  // The refusal comes before the view is asked for, so the refused controller is not even loaded.
  EXPECT_FALSE(second->isViewLoaded());

  log.clear();
  // Here the presented controller dismisses itself. Further down the presenter is asked instead,
  // and that closes what it presents.
  full->dismissViewController(true);
  EXPECT_EQ(log, (Log{"f.willDisappear", "a.willAppear", "f.didDisappear", "a.didAppear"}));
  EXPECT_EQ(a->presentedViewController(), nullptr);
  EXPECT_EQ(window->frontmostLayer(), a->view());

  auto overlay = std::make_shared<LoadRecordingController>("o", &log);
  overlay->setModalPresentationStyle(ViewController::PresentationStyle::OverFullScreen);
  log.clear();
  a->presentViewController(overlay, true);
  a->dismissViewController(true);
  // No entry of "a" is expected, since its screen stays visible under the overlay.
  EXPECT_EQ(log, (Log{"o.loadView", "o.viewDidLoad", "o.willAppear", "o.didAppear", "o.willDisappear",
                      "o.didDisappear"}));
}

// With no window there is nowhere to show the new screen, so the request is ignored and no
// presentation is recorded.
TEST_F(ViewControllerTest, PresentingFromAControllerOutsideAWindowDoesNothing) {
  Log log;
  auto a = std::make_shared<LoadRecordingController>("a", &log);
  auto b = std::make_shared<LoadRecordingController>("b", &log);
  a->presentViewController(b, false);
  EXPECT_EQ(a->presentedViewController(), nullptr);
}

// setTitle also fills the navigation and tab bar items, so a container can read either one.
TEST_F(ViewControllerTest, TitleAlsoNamesTheItems) {
  auto vc = std::make_shared<ViewController>();
  vc->setTitle("首页");
  EXPECT_EQ(vc->navigationItem().title(), "首页");
  EXPECT_EQ(vc->tabBarItem().title(), "首页");
}

TEST_F(ViewControllerTest, KeyWindowAndSafeArea) {
  auto w = std::make_shared<Window>();
  EXPECT_FALSE(w->isKeyWindow());
  w->makeKeyAndVisible();
  EXPECT_TRUE(w->isKeyWindow());
  EXPECT_EQ(Application::shared().windows().size(), 1u);
  EXPECT_EQ(w->safeAreaInsets().bottom, 0);
  // The window already exists when the profile changes, so the inset has to follow the current
  // profile and not a value kept from creation.
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::notchedPhone());
  EXPECT_EQ(w->safeAreaInsets().bottom, 34);
}
