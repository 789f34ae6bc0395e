/*
 * Adds a full-screen back pan and a uniform back arrow to the platform's navigation controller.
 * The pan is created when the view loads and feeds the inherited transition handler; the arrow is
 * attached as each page is pushed and pops through backClick. Both depend on the depth of the
 * stack, so the root page offers neither.
 */
#include "client/Config/FoundationClass/QVRootNavigationController.h"

#include "client/Expand/Category/UIBarButtonItem+Extension.h"
#include "platform/ui/Image.h"

std::shared_ptr<QVRootNavigationController> QVRootNavigationController::make(
    std::shared_ptr<platform::ui::ViewController> root) {
  return std::make_shared<QVRootNavigationController>(std::move(root));
}

void QVRootNavigationController::viewDidLoad() {
  NavigationController::viewDidLoad();
  auto bar = navigationBar();
  bar->setBarTintColor(platform::ui::Color::white());
  bar->setTitleColor(platform::ui::Color::black());
  bar->setTitleFont(platform::ui::Font::boldSystemFont(20));

  // This controller keeps the recognizer in pan_, so the handler holds it weakly to avoid an
  // ownership cycle.
  std::weak_ptr<QVRootNavigationController> weak = sharedAs<QVRootNavigationController>();
  pan_ = std::make_shared<platform::ui::PanGestureRecognizer>(
      [weak](platform::ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock()) self->handleNavigationTransition(recognizer);
      });
  view()->addGestureRecognizer(pan_);
  pan_->setDelegate(
      std::weak_ptr<platform::ui::GestureRecognizerDelegate>(sharedAs<QVRootNavigationController>()));
  // The built-in pop gesture is switched off so that pan_ alone drives the interactive way back.
  interactivePopGestureRecognizer()->setEnabled(false);
}

void QVRootNavigationController::pushViewController(std::shared_ptr<platform::ui::ViewController> controller,
                                                    bool animated) {
  // The first page finds the stack empty and keeps its own left items and the tab bar. The setup
  // comes before the base call, so the page is already configured when the push begins; a null
  // controller skips it and goes straight to the base.
  if (controller && !viewControllers().empty()) {
    controller->setHidesBottomBarWhenPushed(true);
    const auto arrow = platform::ui::Image::named("ic_arrow_left");
    std::weak_ptr<QVRootNavigationController> weak = sharedAs<QVRootNavigationController>();
    controller->navigationItem().setLeftBarButtonItems(
        {platform::ui::BarButtonItem::fixedSpace(-10),
         UIBarButtonItemExtension::zj_itemWithimage_selImage(arrow, arrow, [weak] {
           if (auto self = weak.lock()) self->backClick();
         })});
  }
  NavigationController::pushViewController(std::move(controller), animated);
}

void QVRootNavigationController::backClick() {
  popViewController(true);
}

bool QVRootNavigationController::gestureRecognizerShouldReceiveTouch(platform::ui::GestureRecognizer&,
                                                                     platform::ui::View&,
                                                                     platform::ui::Point) {
  // With one page on the stack the touch is refused; with two or more it is accepted.
  return viewControllers().size() > 1;
}
