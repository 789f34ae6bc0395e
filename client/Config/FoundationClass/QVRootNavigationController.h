#pragma once

#include <memory>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

// The navigation controller of every tab and of the login screen: a pan anywhere on the screen goes back,
// and every pushed page gets the same back arrow.
class QVRootNavigationController : public platform::ui::NavigationController,
                                   public platform::ui::GestureRecognizerDelegate {
 public:
  using NavigationController::NavigationController;

  static std::shared_ptr<QVRootNavigationController> make(std::shared_ptr<platform::ui::ViewController> root);

  void viewDidLoad() override;
  // A page pushed onto a non-empty stack hides the tab bar and gets a -10-point space and the back arrow as
  // its left items.
  void pushViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated) override;
  void backClick();

  // The full-screen pan starts only while there is a page to go back from.
  bool gestureRecognizerShouldReceiveTouch(platform::ui::GestureRecognizer& recognizer,
                                           platform::ui::View& view, platform::ui::Point location) override;

  std::shared_ptr<platform::ui::PanGestureRecognizer> fullScreenPan() const { return pan_; }

 private:
  std::shared_ptr<platform::ui::PanGestureRecognizer> pan_;
};
