#pragma once

#include <optional>
#include <string>

#include "platform/sdk/ShareTypes.h"

namespace platform::sdk {

// The application that carries out a platform's shares and sign-ins, as the SDK reaches it: by an address
// of its scheme ("weixin" for both WeChat platforms, "mqq" for QQ and QQ zone).
struct SharePlatformApp {
  std::string name;        // in the messages the user sees
  std::string scheme;      // without "://"
  std::string scene;       // where in the application the share goes
  std::string panelTitle;  // the platform's button in the share panel

  // Nothing for a code the SDK has no application for.
  static std::optional<SharePlatformApp> forPlatform(SharePlatformType platform);

  // The address that hands a web page to the application: <scheme>://share?scene=..&title=..&description=..
  // &thumb=..&url=.., every value escaped.
  std::string shareAddress(const ShareWebPage& page) const;
  // The application's address probed for an installed handler.
  std::string probeAddress() const { return scheme + "://"; }
};

}  // namespace platform::sdk
