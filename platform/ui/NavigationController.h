#pragma once

#include <memory>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

// A stack of pages: the top one's view fills the controller's view, under the navigation bar. Pushing and
// popping run the pages' appearance calls while the controller is on screen. An edge pan, or any pan whose
// action calls handleNavigationTransition, drives the interactive pop: the top page follows the finger and
// goes when the pan ends past half the width or fast to the right.
class NavigationController : public ViewController {
 public:
  NavigationController();
  explicit NavigationController(std::shared_ptr<ViewController> root);
  // Made with make_shared; the root, when given, joins the stack at the first use of the controller.

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const;
  void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
  std::shared_ptr<ViewController> topViewController() const;
  std::shared_ptr<ViewController> visibleViewController() const;

  // A controller already in a stack is not pushed again.
  virtual void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  // Nothing (and nullptr) when only the root is left.
  virtual std::shared_ptr<ViewController> popViewController(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
  std::vector<std::shared_ptr<ViewController>> popToViewController(
      const std::shared_ptr<ViewController>& target, bool animated);

  std::shared_ptr<NavigationBar> navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated);

  // The system's edge swipe; on by default.
  std::shared_ptr<PanGestureRecognizer> interactivePopGestureRecognizer();
  // The interactive pop's handler, for any pan that should drive it.
  void handleNavigationTransition(GestureRecognizer& recognizer);
  bool isInteractivelyPopping() const { return interactive_ != nullptr; }

  void loadView() override;
  void viewDidLayoutSubviews() override;

 private:
  void ensureRootInstalled();
  void transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to, bool animated);
  void updateBar();
  void finishInteractivePop(bool complete);

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<ViewController> pendingRoot_;
  std::shared_ptr<NavigationBar> bar_;
  bool barHidden_ = false;
  std::shared_ptr<PanGestureRecognizer> edgePan_;
  std::shared_ptr<ViewController> interactive_;
};

}  // namespace platform::ui
