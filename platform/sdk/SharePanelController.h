#pragma once

#include <functional>
#include <optional>

#include "platform/sdk/ShareTypes.h"
#include "platform/ui/ViewController.h"

namespace platform::sdk {

// The share panel: a sheet at the bottom of the screen over a dim, with the panel's title, one button per
// offered platform, in order, and the cancel button. Choosing closes the sheet, then reports the platform;
// cancelling reports nothing chosen. A panel that goes away without a choice counts as cancelled, so the
// answer comes exactly once.
class SharePanelController : public ui::ViewController {
 public:
  using Picked = std::function<void(std::optional<SharePlatformType>)>;

  SharePanelController(SharePanel panel, Picked picked);
  ~SharePanelController() override;

  const SharePanel& panel() const { return panel_; }
  // As a tap on the platform's button does; false when the panel does not offer it or already answered.
  bool pick(SharePlatformType platform);
  void cancel();

  void loadView() override;

 private:
  void answer(std::optional<SharePlatformType> platform);

  SharePanel panel_;
  Picked picked_;
};

}  // namespace platform::sdk
