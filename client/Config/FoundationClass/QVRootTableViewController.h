#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/Config/FoundationClass/QVPlaceholderViews.h"
#include "platform/ui/ViewController.h"

// The base of list screens (no screen derives from it yet): the same placeholders, sized to the screen
// between the bars, with the label text given by WarmViewWithTitle.
class QVRootTableViewController : public platform::ui::ViewController {
 public:
  QVRootTableViewController();

  void WarmViewWithTitle(const std::string& title);
  void noContentWarmView();
  void noNetworkWarnView();
  void removeNoContentView();
  void againBtnClick();

  std::shared_ptr<platform::ui::View> noContentView() { return placeholders_.noContentView(); }
  std::shared_ptr<platform::ui::ImageView> warmImgV() { return placeholders_.warmImgV(); }
  std::shared_ptr<platform::ui::Button> againBtn();
  std::shared_ptr<platform::ui::Label> warmLab() { return placeholders_.warmLab(); }
  const std::function<void()>& againBtnClickBlock() const { return againBtnClickBlock_; }
  void setAgainBtnClickBlock(std::function<void()> block) { againBtnClickBlock_ = std::move(block); }

  // Paging and rows of a list screen; the base never reads them.
  int64_t countPage = 0;
  int64_t prePage = 0;
  std::vector<nlohmann::json> dataArray;

 private:
  QVPlaceholderViews placeholders_;
  std::function<void()> againBtnClickBlock_;
};
