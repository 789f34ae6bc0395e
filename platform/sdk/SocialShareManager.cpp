/*
 * Checks a share or profile request against the set-up, passes it to the driver and brings the
 * answer back on the main queue. Refusals take the same queued route as real answers, so a
 * completion does not run inside the call that made the request. The driver is created on first
 * need, and settings and authorisations stay in the one manager until changed or reset.
 */
#include "platform/sdk/SocialShareManager.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/sdk/HeadlessSocialShareDriver.h"
#include "platform/web/URL.h"

namespace platform::sdk {
namespace {

// Upper-case digits fail too, so a key ending in "A" instead of "a" is refused.
bool isAppKey(const std::string& key) {
  return key.size() == 24 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// An address that does not parse gives false and therefore passes the http check in
// shareToPlatform().
bool isPlainHttp(const std::string& address) {
  const auto url = web::URL::fromString(address);
  return url && web::equalsIgnoringCase(url->scheme(), "http");
}

}  // namespace

SocialShareManager& SocialShareManager::defaultManager() {
  static SocialShareManager manager;
  return manager;
}

bool SocialShareManager::setAppKey(const std::string& appKey) {
  // A refused key leaves an earlier accepted one in force. The log line leaves the key itself out.
  if (!isAppKey(appKey)) {
    log("share sdk: the application key was refused");
    return false;
  }
  appKey_ = appKey;
  return true;
}

void SocialShareManager::setPlatform(SharePlatformType platform, PlatformCredentials credentials) {
  platforms_[platform] = std::move(credentials);
}

void SocialShareManager::showSharePanel(std::function<void(SharePlatformType)> picked) {
  SharePanel panel{panelPlatforms_, kSharePanelTitle, kSharePanelCancelTitle};
  driver().presentSharePanel(panel, [picked = std::move(picked)](std::optional<SharePlatformType> platform) {
    if (!platform) return;
    // The driver may answer on any thread, so the pick is moved to the main queue before the
    // client sees it.
    DispatchQueue::main().async([picked, platform] {
      if (picked) picked(*platform);
    });
  });
}

void SocialShareManager::shareToPlatform(SharePlatformType platform, const ShareWebPage& page,
                                         const std::shared_ptr<ui::ViewController>& presenting,
                                         ShareCompletion completion) {
  auto finish = [completion = std::move(completion)](Result<ShareResponse> result) {
    DispatchQueue::main().async([completion, result = std::move(result)] {
      if (completion) completion(result);
    });
  };
  if (!isSetUp()) {
    finish(shareError(share_error::kNotSetUp, "the share SDK has no valid application key"));
    return;
  }
  if (!httpAllowed_ && (isPlainHttp(page.webpageURL) || isPlainHttp(page.thumbImageURL))) {
    finish(
        shareError(share_error::kInsecureContent, "plain http addresses are not allowed in shared content"));
    return;
  }
  log("share sdk: share to platform " + std::to_string(platform));
  driver().share(platform, page, presenting, std::move(finish));
}

void SocialShareManager::requestUserProfile(SharePlatformType platform,
                                            const std::shared_ptr<ui::ViewController>& presenting,
                                            ProfileCompletion completion) {
  auto finish = [completion = std::move(completion)](Result<UserProfile> result) {
    DispatchQueue::main().async([completion, result = std::move(result)] {
      // The keep setting is read when the answer is handled, not when the request is made. The
      // platform recorded is the one named in the profile, and it is stored before the completion
      // runs, so isAuthorised() is already true there.
      auto& manager = defaultManager();
      if (result.ok() && manager.keepAuthorisation_) manager.authorised_.insert(result.value().platformType);
      if (completion) completion(result);
    });
  };
  if (!isSetUp()) {
    finish(shareError(share_error::kNotSetUp, "the share SDK has no valid application key"));
    return;
  }
  log("share sdk: profile request for platform " + std::to_string(platform));
  driver().requestUserProfile(platform, presenting, std::move(finish));
}

void SocialShareManager::cancelAuthorisation(SharePlatformType platform) {
  authorised_.erase(platform);
}

// Only recognises the address; nothing is passed to the driver or a pending request. Empty keys
// are skipped, since an empty QQ key would make the bare scheme "tencent" match. A QQ key of "101"
// matches "tencent101" in any case.
bool SocialShareManager::handleOpenURL(const std::string& address) {
  const auto url = web::URL::fromString(address);
  if (!url) return false;
  const auto wechat = platforms_.find(share_platform::kWechatSession);
  if (wechat != platforms_.end() && !wechat->second.appKey.empty() &&
      web::equalsIgnoringCase(url->scheme(), wechat->second.appKey)) {
    return true;
  }
  const auto qq = platforms_.find(share_platform::kQQ);
  return qq != platforms_.end() && !qq->second.appKey.empty() &&
         web::equalsIgnoringCase(url->scheme(), qqReturnScheme(qq->second.appKey));
}

SocialShareDriver& SocialShareManager::driver() {
  if (!driver_) driver_ = std::make_shared<HeadlessSocialShareDriver>();
  return *driver_;
}

// Assigning a fresh manager also drops the driver, so the next request gets a new headless one
// unless another is set. The object stays the same, so references from defaultManager() remain
// valid.
void SocialShareManager::reset() {
  *this = SocialShareManager();
}

void SocialShareManager::log(const std::string& line) const {
  if (logEnabled_) debugLog(line);
}

}  // namespace platform::sdk
