#pragma once

#include <functional>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"

namespace UIBarButtonItemExtension {

using platform::ui::BarButtonItemPtr;
using platform::ui::ImagePtr;
// What the item's button does on touch-up-inside; a screen's action captures the screen weakly.
using Action = std::function<void()>;

// A 30 by 30 point custom button with the image (normal) and the second image (selected), in a container
// of the button's size that becomes the item's custom view.
BarButtonItemPtr zj_itemWithimage_selImage(ImagePtr image, ImagePtr selImage, Action action);
// The same with the second image for the highlighted state, the button sized to its image.
BarButtonItemPtr zj_itemWithimage_highImage(ImagePtr image, ImagePtr highImage, Action action);

}  // namespace UIBarButtonItemExtension
