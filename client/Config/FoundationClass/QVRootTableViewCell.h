#pragma once

#include <nlohmann/json.hpp>

#include "platform/ui/View.h"

// The base of list rows: cells that derive from it fill themselves from the row's model.
class QVRootTableViewCell : public platform::ui::View {
 public:
  using platform::ui::View::View;
  virtual void setCellModel(const nlohmann::json&) {}
};
