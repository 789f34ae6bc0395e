#pragma once

#include <nlohmann/json.hpp>

#include "platform/ui/TableViewCell.h"

// The base of list rows: cells that derive from it fill themselves from the row's model.
class QVRootTableViewCell : public platform::ui::TableViewCell {
 public:
  using platform::ui::TableViewCell::TableViewCell;

  void awakeFromNib() override { TableViewCell::awakeFromNib(); }
  void setSelected(bool selected, bool animated) override { TableViewCell::setSelected(selected, animated); }
  virtual void setCellModel(const nlohmann::json&) {}
};
