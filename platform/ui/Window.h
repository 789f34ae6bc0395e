#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {

class ViewController;

// The top of a view tree, showing its root view controller. Replacing the root takes the old one off screen
// (with what it presents) and lets it go.
class Window : public View {
 public:
  // The screen's bounds by default.
  Window();
  explicit Window(Rect frame);
  ~Window() override;

  std::string className() const override { return "Window"; }

  std::shared_ptr<ViewController> rootViewController() const { return root_; }
  void setRootViewController(std::shared_ptr<ViewController> controller);

  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const;

  // Status bar and home indicator of the device profile.
  EdgeInsets safeAreaInsets() const;

  // The frontmost direct subview that is not hidden: the root's view or the latest presentation.
  std::shared_ptr<View> frontmostLayer() const;

  // Told whenever a view of this tree needs painting again (View::setNeedsDisplay): the renderer that
  // shows the window asks for a frame then. One observer; an empty function removes it.
  void setDisplayObserver(std::function<void()> observer) { displayObserver_ = std::move(observer); }

 private:
  friend class View;
  void viewNeedsDisplay() {
    if (displayObserver_) displayObserver_();
  }

  std::shared_ptr<ViewController> root_;
  std::function<void()> displayObserver_;
};

}  // namespace platform::ui
