#pragma once

#include "platform/ui/View.h"

// The base of the client's own views.
class QVRootView : public platform::ui::View {
 public:
  using platform::ui::View::View;
};
