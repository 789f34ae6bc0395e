#pragma once

#include <memory>
#include <string>

#include "platform/ui/TabBarController.h"

// The tab bar of the five portal pages, each in its own navigation controller with the bar hidden.
class QVRootTabBarController : public platform::ui::TabBarController {
 public:
  // Puts a new tab bar on the application delegate's window. Callable from any thread; the work is queued on
  // the main queue, also when called there, so it runs after the current event.
  static void resetRootTabBar();

  void viewDidLoad() override;
  void addAllChileVC();
  void addChildVC(const std::shared_ptr<platform::ui::ViewController>& controller, const std::string& title,
                  const std::string& image, const std::string& selectedImage);
};
