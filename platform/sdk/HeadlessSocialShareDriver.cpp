/*
 * Records what is asked of it and holds the callbacks until a test answers them. One panel can be
 * open at a time, while shares and profile requests queue up, each in a pair of deques pushed and
 * popped together, so the two fronts belong to the same request. The answering methods take the
 * oldest entry out before they call back, and do nothing when none is pending.
 */
#include "platform/sdk/HeadlessSocialShareDriver.h"

#include <algorithm>

#include "platform/sdk/ShareError.h"

namespace platform::sdk {

void HeadlessSocialShareDriver::presentSharePanel(
    const SharePanel& panel, std::function<void(std::optional<SharePlatformType>)> picked) {
  // A panel shown over an open one replaces it; the earlier one was dismissed without a pick.
  cancelPanel();
  panel_ = panel;
  picked_ = std::move(picked);
}

bool HeadlessSocialShareDriver::pickPlatform(SharePlatformType platform) {
  if (!panel_ ||
      std::find(panel_->platforms.begin(), panel_->platforms.end(), platform) == panel_->platforms.end()) {
    return false;
  }
  // The panel is closed before the callback runs, so a callback that presents another panel does
  // not have the new one cleared on return.
  auto picked = std::move(picked_);
  panel_.reset();
  picked_ = nullptr;
  if (picked) picked(platform);
  return true;
}

void HeadlessSocialShareDriver::cancelPanel() {
  if (!panel_) return;
  auto picked = std::move(picked_);
  panel_.reset();
  picked_ = nullptr;
  if (picked) picked(std::nullopt);
}

void HeadlessSocialShareDriver::share(SharePlatformType platform, const ShareWebPage& page,
                                      const std::shared_ptr<ui::ViewController>& presenting,
                                      std::function<void(Result<ShareResponse>)> done) {
  // Only whether a controller was given is kept, so a pending share does not hold the controller
  // alive.
  shares_.push_back(Share{platform, page, presenting != nullptr});
  shareDone_.push_back(std::move(done));
}

void HeadlessSocialShareDriver::completeShare(ShareResponse response) {
  if (shareDone_.empty()) return;
  auto done = std::move(shareDone_.front());
  shareDone_.pop_front();
  shares_.pop_front();
  done(std::move(response));
}

void HeadlessSocialShareDriver::failShare(const std::string& message) {
  if (shareDone_.empty()) return;
  auto done = std::move(shareDone_.front());
  shareDone_.pop_front();
  shares_.pop_front();
  done(shareError(share_error::kPlatformFailure, message));
}

void HeadlessSocialShareDriver::requestUserProfile(SharePlatformType platform,
                                                   const std::shared_ptr<ui::ViewController>&,
                                                   std::function<void(Result<UserProfile>)> done) {
  profilePlatforms_.push_back(platform);
  profileDone_.push_back(std::move(done));
}

void HeadlessSocialShareDriver::answerProfile(UserProfile profile) {
  if (profileDone_.empty()) return;
  auto done = std::move(profileDone_.front());
  // The requested platform overrides whatever the given profile holds: a request for 4 answered
  // with a default profile, platform 0, arrives as 4. It has to be read before the pop below.
  profile.platformType = profilePlatforms_.front();
  profileDone_.pop_front();
  profilePlatforms_.pop_front();
  done(std::move(profile));
}

void HeadlessSocialShareDriver::failProfile(const std::string& message) {
  if (profileDone_.empty()) return;
  auto done = std::move(profileDone_.front());
  profileDone_.pop_front();
  profilePlatforms_.pop_front();
  done(shareError(share_error::kPlatformFailure, message));
}

}  // namespace platform::sdk
