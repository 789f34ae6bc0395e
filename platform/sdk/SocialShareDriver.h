#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/sdk/ShareTypes.h"

namespace platform::ui {
class ViewController;
}

namespace platform::sdk {

// What happens outside the client when it shares or signs in: the panel the user picks from and the
// round trip to WeChat or QQ. The headless driver lets tests answer; the window driver shows the panel in
// the key window and hands shares to the platforms' applications.
// Each callback runs once, on any thread.
class SocialShareDriver {
 public:
  virtual ~SocialShareDriver() = default;
  // Nothing when the user cancelled the panel.
  virtual void presentSharePanel(const SharePanel& panel,
                                 std::function<void(std::optional<SharePlatformType>)> picked) = 0;
  virtual void share(SharePlatformType platform, const ShareWebPage& page,
                     const std::shared_ptr<ui::ViewController>& presenting,
                     std::function<void(Result<ShareResponse>)> done) = 0;
  virtual void requestUserProfile(SharePlatformType platform,
                                  const std::shared_ptr<ui::ViewController>& presenting,
                                  std::function<void(Result<UserProfile>)> done) = 0;
};

}  // namespace platform::sdk
