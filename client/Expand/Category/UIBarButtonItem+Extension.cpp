/*
 * Builds bar button items whose custom view is a container around an image button. Both public
 * functions go through itemWith and differ in the control state that shows the second image and in
 * whether the button is fitted to its content.
 */
#include "client/Expand/Category/UIBarButtonItem+Extension.h"

#include "platform/ui/Button.h"

namespace UIBarButtonItemExtension {

using namespace platform::ui;

namespace {

BarButtonItemPtr itemWith(ImagePtr image, ImagePtr second, ControlState secondState, bool fitImage,
                          Action action) {
  auto button = std::make_shared<Button>(Button::Type::Custom, Rect(0, 0, 30, 30));
  button->setImage(image, ControlState::Normal);
  button->setImage(second, secondState);
  // Must come before the container is made, as the container copies the button's bounds at that
  // moment.
  if (fitImage) button->sizeToFit();
  button->addAction(ControlEvent::TouchUpInside, [action](Control&) {
    // Calling an empty std::function throws, so an item without an action ignores the tap.
    if (action) action();
  });
  auto container = std::make_shared<View>(button->bounds());
  container->addSubview(button);
  return BarButtonItem::withCustomView(container);
}

}  // namespace

BarButtonItemPtr zj_itemWithimage_selImage(ImagePtr image, ImagePtr selImage, Action action) {
  return itemWith(std::move(image), std::move(selImage), ControlState::Selected, false, std::move(action));
}

BarButtonItemPtr zj_itemWithimage_highImage(ImagePtr image, ImagePtr highImage, Action action) {
  return itemWith(std::move(image), std::move(highImage), ControlState::Highlighted, true, std::move(action));
}

}  // namespace UIBarButtonItemExtension
