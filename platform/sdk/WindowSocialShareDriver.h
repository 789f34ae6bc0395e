#pragma once

#include "platform/sdk/SocialShareDriver.h"

namespace platform::sdk {

// The SDK on a machine without the phone's share extensions: the panel is a sheet over the key window's
// frontmost screen, and a share goes to the platform's application as an address of its scheme, through the
// application's URL opener, once the opener has a handler for that scheme. A sign-in needs the platform
// application's answer, which cannot come back to a running client here, so profile requests fail.
// Main thread only.
class WindowSocialShareDriver final : public SocialShareDriver {
 public:
  void presentSharePanel(const SharePanel& panel,
                         std::function<void(std::optional<SharePlatformType>)> picked) override;
  void share(SharePlatformType platform, const ShareWebPage& page,
             const std::shared_ptr<ui::ViewController>& presenting,
             std::function<void(Result<ShareResponse>)> done) override;
  void requestUserProfile(SharePlatformType platform, const std::shared_ptr<ui::ViewController>& presenting,
                          std::function<void(Result<UserProfile>)> done) override;
};

}  // namespace platform::sdk
