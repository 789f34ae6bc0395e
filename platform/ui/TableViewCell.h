#pragma once

#include <string>

#include "platform/ui/View.h"

namespace platform::ui {

// One row of a list: a view that is selected or not.
class TableViewCell : public View {
 public:
  using View::View;
  std::string className() const override { return "TableViewCell"; }

  // The hook of a cell taken from an interface file, once it is loaded; the base has nothing to do.
  virtual void awakeFromNib() {}

  bool isSelected() const { return selected_; }
  // `animated` only says whether the change may be shown as a move; the state changes at once.
  virtual void setSelected(bool selected, bool animated) {
    (void)animated;
    selected_ = selected;
  }

 private:
  bool selected_ = false;
};

}  // namespace platform::ui
