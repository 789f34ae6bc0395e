/*
 * Shows one root controller's view beneath the window's other subviews and answers questions about
 * key state, insets and the front layer. Key state is not kept here: the shared Application holds
 * it, and the insets come from the current device profile.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

Window::Window() : Window(Screen::mainBounds()) {}

Window::Window(Rect frame) : View(frame) {}

Window::~Window() = default;

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == root_) return;
  // Moving leaves root_ null, so callbacks of the outgoing controller no longer find it as the
  // root.
  auto old = std::move(root_);
  if (old) {
    old->dismissPresented(false);
    old->beginAppearanceTransition(false, false);
    if (auto v = old->viewIfLoaded()) v->removeFromSuperview();
    old->endAppearanceTransition();
  }
  root_ = std::move(controller);
  if (root_) {
    auto v = root_->view();
    v->setFrame(bounds());
    // Index 0 puts the view behind subviews already present, which therefore stay ahead of it in
    // frontmostLayer's back-to-front scan.
    insertSubview(v, 0);
    root_->beginAppearanceTransition(true, false);
    root_->endAppearanceTransition();
  }
}

void Window::makeKeyAndVisible() {
  setHidden(false);
  makeKeyWindow();
}

void Window::makeKeyWindow() {
  Application::shared().makeKeyWindow(sharedAs<Window>());
}

bool Window::isKeyWindow() const {
  return Application::shared().keyWindow().get() == this;
}

EdgeInsets Window::safeAreaInsets() const {
  const auto p = DeviceProfile::current();
  return EdgeInsets{p.topSafeAreaInset, 0, p.bottomSafeAreaInset, 0};
}

std::shared_ptr<View> Window::frontmostLayer() const {
  for (auto it = subviews().rbegin(); it != subviews().rend(); ++it) {
    if (!(*it)->isHidden()) return *it;
  }
  return nullptr;
}

}  // namespace platform::ui
