#pragma once

#include <string>
#include <vector>

namespace platform::sdk {

// The share SDK's platform codes.
using SharePlatformType = int;
namespace share_platform {
inline constexpr SharePlatformType kWechatSession = 1;
inline constexpr SharePlatformType kWechatTimeLine = 2;
inline constexpr SharePlatformType kQQ = 4;
inline constexpr SharePlatformType kQzone = 5;
}  // namespace share_platform

// A web page to share: the SDK fetches the thumbnail itself.
struct ShareWebPage {
  std::string title;
  std::string descr;
  std::string thumbImageURL;
  std::string webpageURL;
};

// What a platform answered to a share.
struct ShareResponse {
  std::string message;
  std::string originalResponse;
};

// The signed-in user's profile on a platform. The access token is a secret: never logged.
struct UserProfile {
  SharePlatformType platformType = 0;
  std::string name;
  std::string unionId;
  std::string iconURL;
  std::string accessToken;
};

// What one platform is set up with.
struct PlatformCredentials {
  std::string appKey;
  std::string appSecret;
  std::string redirectURL;
};

// The share panel as shown: the platforms offered, in order, and its texts.
struct SharePanel {
  std::vector<SharePlatformType> platforms;
  std::string title;
  std::string cancelTitle;
};

}  // namespace platform::sdk
