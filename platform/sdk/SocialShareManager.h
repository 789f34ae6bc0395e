#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/sdk/ShareError.h"
#include "platform/sdk/ShareTypes.h"
#include "platform/sdk/SocialShareDriver.h"

namespace platform::ui {
class ViewController;
}

namespace platform::sdk {

inline constexpr const char* kSharePanelTitle = "请选择分享平台";
inline constexpr const char* kSharePanelCancelTitle = "取消分享";

// The share-and-sign-in SDK: set-up, the share panel, web-page shares, the user's profile after a sign-in,
// the stored authorisations and the hand-over of the addresses that bring the user back. Main thread only;
// every completion runs on the main queue. A failure is an Error whose userInfo holds "message".
class SocialShareManager {
 public:
  using ShareCompletion = std::function<void(const Result<ShareResponse>&)>;
  using ProfileCompletion = std::function<void(const Result<UserProfile>&)>;

  static SocialShareManager& defaultManager();

  void setLogEnabled(bool enabled) { logEnabled_ = enabled; }
  // The application key is 24 lower-case hexadecimal digits; any other is refused (false), and until a key
  // is accepted every share and profile request fails.
  bool setAppKey(const std::string& appKey);
  bool isSetUp() const { return !appKey_.empty(); }
  void setPlatform(SharePlatformType platform, PlatformCredentials credentials);
  // Keep a platform's authorisation after its profile was fetched (otherwise every request asks anew).
  void setAuthorisationKeptOnProfileRequest(bool keep) { keepAuthorisation_ = keep; }
  // Allow plain "http" addresses for the page and its thumbnail.
  void setHttpAllowedInSharedContent(bool allowed) { httpAllowed_ = allowed; }

  void setPanelPlatforms(std::vector<SharePlatformType> platforms) { panelPlatforms_ = std::move(platforms); }
  // Calls `picked` with the platform the user picks; a cancelled panel calls nothing.
  void showSharePanel(std::function<void(SharePlatformType)> picked);

  void shareToPlatform(SharePlatformType platform, const ShareWebPage& page,
                       const std::shared_ptr<ui::ViewController>& presenting, ShareCompletion completion);
  void requestUserProfile(SharePlatformType platform, const std::shared_ptr<ui::ViewController>& presenting,
                          ProfileCompletion completion);
  void cancelAuthorisation(SharePlatformType platform);
  bool isAuthorised(SharePlatformType platform) const { return authorised_.count(platform) > 0; }

  // True when the address is a return from WeChat (its scheme is the WeChat application key) or from QQ
  // ("tencent" followed by the QQ application key).
  bool handleOpenURL(const std::string& address);
  // The scheme of the returns from QQ for that application key.
  static std::string qqReturnScheme(const std::string& qqAppKey) { return "tencent" + qqAppKey; }

  // The headless driver unless one was set.
  void setDriver(std::shared_ptr<SocialShareDriver> driver) { driver_ = std::move(driver); }
  SocialShareDriver& driver();

  // Back to the state of a new process (tests).
  void reset();

 private:
  SocialShareManager() = default;
  void log(const std::string& line) const;

  bool logEnabled_ = false;
  std::string appKey_;
  std::map<SharePlatformType, PlatformCredentials> platforms_;
  bool keepAuthorisation_ = false;
  bool httpAllowed_ = false;
  std::vector<SharePlatformType> panelPlatforms_;
  std::set<SharePlatformType> authorised_;
  std::shared_ptr<SocialShareDriver> driver_;
};

}  // namespace platform::sdk
