/*
 * Maps a platform code to the application that serves it and builds the address that passes a page
 * to that application. Two codes can lead to the same application and then differ in scene and
 * panel title.
 */
#include "platform/sdk/SharePlatformApp.h"

#include "platform/foundation/PercentEncoding.h"

namespace platform::sdk {

std::optional<SharePlatformApp> SharePlatformApp::forPlatform(SharePlatformType platform) {
  switch (platform) {
    case share_platform::kWechatSession:
      return SharePlatformApp{"微信", "weixin", "session", "微信好友"};
    case share_platform::kWechatTimeLine:
      return SharePlatformApp{"微信", "weixin", "timeline", "微信朋友圈"};
    case share_platform::kQQ:
      return SharePlatformApp{"QQ", "mqq", "qq", "QQ"};
    case share_platform::kQzone:
      return SharePlatformApp{"QQ", "mqq", "qzone", "QQ空间"};
    default:
      return std::nullopt;
  }
}

// Each value is escaped because a page address often has its own "&" and "=", which would
// otherwise read as further parameters of this one.
std::string SharePlatformApp::shareAddress(const ShareWebPage& page) const {
  return scheme + "://share?scene=" + percentEscapeAll(scene) + "&title=" + percentEscapeAll(page.title) +
         "&description=" + percentEscapeAll(page.descr) + "&thumb=" + percentEscapeAll(page.thumbImageURL) +
         "&url=" + percentEscapeAll(page.webpageURL);
}

}  // namespace platform::sdk
