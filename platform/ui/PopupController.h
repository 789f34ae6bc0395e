#pragma once

#include <memory>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

// A box of pages over a dimmed background, with its own navigation bar showing the top page's title and
// items. The box takes the size the top page declares (preferredContentSize) plus the bar, centred in form
// sheet style, at the bottom in bottom-sheet style. It closes when dismissed or when its only page is popped;
// a tap on the dim does nothing by itself (add a recognizer to backgroundView()).
class PopupController : public ViewController {
 public:
  enum class Style { FormSheet, BottomSheet };

  explicit PopupController(std::shared_ptr<ViewController> root);

  Style style() const { return style_; }
  void setStyle(Style s) { style_ = s; }
  // The box and the dim (made with the view).
  std::shared_ptr<View> containerView();
  std::shared_ptr<View> backgroundView();
  std::shared_ptr<NavigationBar> navigationBar();

  std::shared_ptr<ViewController> topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
  }
  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  // Popping the only page dismisses the popup.
  void popViewController(bool animated);

  void presentInViewController(const std::shared_ptr<ViewController>& presenter, Completion completion = {});
  void dismiss(Completion completion = {});
  bool isPresented() const { return presentingViewController() != nullptr; }

  // The popup a page is in, if any.
  static std::shared_ptr<PopupController> of(const ViewController& page);

  void loadView() override;
  void viewDidLayoutSubviews() override;

 private:
  void showTop(const std::shared_ptr<ViewController>& from);
  void layoutBox();

  Style style_ = Style::FormSheet;
  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<ViewController> pendingRoot_;
  std::shared_ptr<View> background_;
  std::shared_ptr<View> container_;
  std::shared_ptr<View> content_;
  std::shared_ptr<NavigationBar> bar_;
};

}  // namespace platform::ui
