#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace platform::ui {

class NavigationController;
class TabBarController;
class InterfaceBindings;

// Owns one screen's root view, made lazily: the first view() runs loadView and then viewDidLoad. Receives
// will/did appear and disappear as its view enters and leaves the display, from the window, its container
// or a presentation. Main thread only; made with std::make_shared.
class ViewController : public Responder {
 public:
  enum class PresentationStyle { FullScreen, OverFullScreen, FormSheet };
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
  using Completion = std::function<void()>;

  ViewController();
  ~ViewController() override;

  std::shared_ptr<View> view();
  std::shared_ptr<View> viewIfLoaded() const { return view_; }
  bool isViewLoaded() const { return view_ != nullptr; }
  void loadViewIfNeeded() { view(); }
  // Replaces the root view (a subclass's loadView calls this).
  void setView(std::shared_ptr<View> view);

  // Makes the root view: from the interface file the screen names, else a plain view of the screen's size.
  virtual void loadView();
  // A screen built from an interface file names it and declares its outlets, actions and delegates; the
  // file is loaded and connected before viewDidLoad. A file that does not load leaves a plain view and
  // this error.
  virtual std::string interfaceFileName() const { return {}; }
  virtual void bindInterface(InterfaceBindings&) {}
  const std::optional<Error>& interfaceLoadError() const { return interfaceError_; }
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool) {}
  virtual void viewDidAppear(bool) {}
  virtual void viewWillDisappear(bool) {}
  virtual void viewDidDisappear(bool) {}
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  virtual void didReceiveMemoryWarning() {}

  // Also the title of the navigation item and of the tab bar item.
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  // Shared with the bars that show them.
  NavigationItem& navigationItem() { return *navigationItem_; }
  TabBarItem& tabBarItem() { return *tabBarItem_; }
  std::shared_ptr<const NavigationItem> sharedNavigationItem() const { return navigationItem_; }
  std::shared_ptr<const TabBarItem> sharedTabBarItem() const { return tabBarItem_; }
  bool hidesBottomBarWhenPushed() const { return hidesBottomBar_; }
  void setHidesBottomBarWhenPushed(bool on) { hidesBottomBar_ = on; }
  // Whether scroll views of this screen get the bars' insets added; pages that place their own content turn
  // it off.
  bool automaticallyAdjustsScrollViewInsets() const { return adjustsInsets_; }
  void setAutomaticallyAdjustsScrollViewInsets(bool on) { adjustsInsets_ = on; }
  // The size a popup container gives this page's content.
  Size preferredContentSize() const { return preferredContentSize_; }
  void setPreferredContentSize(Size s) { preferredContentSize_ = s; }

  // Containment.
  std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
  void addChildViewController(const std::shared_ptr<ViewController>& child);
  void removeFromParentViewController();
  // The nearest navigation or tab bar controller among this controller's ancestors.
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<TabBarController> tabBarController() const;

  // Presentation: the controller shows over the window of the presenter's root ancestor. A controller that
  // already presents one does not present another (nothing happens, as on the phone).
  PresentationStyle modalPresentationStyle() const { return presentationStyle_; }
  void setModalPresentationStyle(PresentationStyle s) { presentationStyle_ = s; }
  void presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                             Completion completion = {});
  // Dismisses what this controller (or its root ancestor) presents, or else this controller itself when
  // it was presented.
  void dismissViewController(bool animated, Completion completion = {});
  std::shared_ptr<ViewController> presentedViewController() const;
  std::shared_ptr<ViewController> presentingViewController() const;
  bool isBeingPresented() const { return !presenting_.expired(); }

  // Appearance, driven by whoever puts the view on screen or takes it off; forwarded to children whose
  // views lie in this one's tree.
  Appearance appearance() const { return appearance_; }
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();

 protected:
  virtual void didAddChild(const std::shared_ptr<ViewController>&) {}

 private:
  friend class Window;
  std::shared_ptr<ViewController> rootAncestor();
  void dismissPresented(bool animated);

  std::shared_ptr<View> view_;
  bool loadingView_ = false;
  std::optional<Error> interfaceError_;
  std::string title_;
  std::shared_ptr<NavigationItem> navigationItem_ = std::make_shared<NavigationItem>();
  std::shared_ptr<TabBarItem> tabBarItem_ = std::make_shared<TabBarItem>();
  bool hidesBottomBar_ = false;
  bool adjustsInsets_ = true;
  Size preferredContentSize_;
  std::weak_ptr<ViewController> parent_;
  std::vector<std::shared_ptr<ViewController>> children_;
  PresentationStyle presentationStyle_ = PresentationStyle::FullScreen;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  Appearance appearance_ = Appearance::Disappeared;
  bool lastAnimated_ = false;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace platform::ui
