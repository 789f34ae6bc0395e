#pragma once

#include <deque>
#include <optional>

#include "platform/sdk/SocialShareDriver.h"

namespace platform::sdk {

// The panel and the platforms without WeChat or QQ: a test sees what was asked and answers it.
class HeadlessSocialShareDriver final : public SocialShareDriver {
 public:
  struct Share {
    SharePlatformType platform;
    ShareWebPage page;
    bool presented;  // a presenting controller was given
  };

  void presentSharePanel(const SharePanel& panel,
                         std::function<void(std::optional<SharePlatformType>)> picked) override;
  void share(SharePlatformType platform, const ShareWebPage& page,
             const std::shared_ptr<ui::ViewController>& presenting,
             std::function<void(Result<ShareResponse>)> done) override;
  void requestUserProfile(SharePlatformType platform, const std::shared_ptr<ui::ViewController>& presenting,
                          std::function<void(Result<UserProfile>)> done) override;

  // The panel on screen, if any.
  const std::optional<SharePanel>& panel() const { return panel_; }
  // False when no panel is shown or it does not offer that platform.
  bool pickPlatform(SharePlatformType platform);
  void cancelPanel();

  const std::deque<Share>& pendingShares() const { return shares_; }
  // Answer the oldest share.
  void completeShare(ShareResponse response = {});
  // Fails the oldest share with an error whose userInfo "message" is `message`.
  void failShare(const std::string& message);

  const std::deque<SharePlatformType>& pendingProfileRequests() const { return profilePlatforms_; }
  void answerProfile(UserProfile profile);
  void failProfile(const std::string& message);

 private:
  std::optional<SharePanel> panel_;
  std::function<void(std::optional<SharePlatformType>)> picked_;
  std::deque<Share> shares_;
  std::deque<std::function<void(Result<ShareResponse>)>> shareDone_;
  std::deque<SharePlatformType> profilePlatforms_;
  std::deque<std::function<void(Result<UserProfile>)>> profileDone_;
};

}  // namespace platform::sdk
