/*
 * Holds start-up steps of the app delegate: sharing, keyboard, device details and the first
 * screen. readDeviceIdentifierAhead() starts a read in the background, and autoLogin() collects it
 * through deviceIdentifier() while it fills the shared configuration. autoLogin() uses window_
 * without a check, so the window must exist before it is called.
 */
#include <filesystem>

#include "client/AppDelegate/AppDelegate.h"
#include "client/AppDelegate/VNKLaunchViewController.h"
#include "client/Class/Login/M/VNKConfigurationModel.h"
#include "client/Config/QVConst.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "platform/foundation/Bundle.h"
#include "platform/sdk/SocialShareManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Window.h"

void AppDelegate::readDeviceIdentifierAhead() {
  // std::launch::async makes the read start at once on another thread; a deferred one would only
  // run inside get().
  deviceIdentifier_ = std::async(std::launch::async, [] { return NSStringExtension::qv_getUUID(); });
}

std::optional<std::string> AppDelegate::deviceIdentifier() {
  // valid() is false when no read was started, and the identifier is then read right here.
  // Otherwise get() waits for whatever is left of the background read, and passes on an exception
  // thrown in it.
  if (deviceIdentifier_.valid()) return deviceIdentifier_.get();
  return NSStringExtension::qv_getUUID();
}

void AppDelegate::configUSharePlatforms() {
  namespace sdk = platform::sdk;
  // Taken by reference, so that the settings reach the shared manager and not a copy.
  auto& manager = sdk::SocialShareManager::defaultManager();
  manager.setLogEnabled(true);
  manager.setAuthorisationKeptOnProfileRequest(true);
  manager.setHttpAllowedInSharedContent(true);
  manager.setAppKey(USHARE_APPKEY_QV());
  manager.setPlatform(sdk::share_platform::kWechatSession,
                      {USHARE_WxAPPKEY_QV(), USHARE_WxSecret_QV(), USHARE_WxRedirectURL_QV()});
  // QQ is given KHostQV() in the place where WeChat has its redirect address.
  manager.setPlatform(sdk::share_platform::kQQ, {USHARE_QQ_APPKEY_QV(), "", KHostQV()});
}

void AppDelegate::setupKeyboard() {
  auto& keyboard = platform::ui::KeyboardManager::shared();
  keyboard.setEnabled(true);
  keyboard.setOverridesKeyboardAppearance(true);
  keyboard.setResignsOnTouchOutside(true);
  keyboard.setToolbarTitleFont(platform::ui::Font::boldSystemFont(18));
  keyboard.setAutoToolbarEnabled(true);
}

// The bool is ignored, so both values take the same path. The call can block while the identifier
// is still being read.
void AppDelegate::autoLogin(bool) {
  namespace ext = NSStringExtension;
  auto& configuration = VNKConfigurationModel::shareConfiguration();
  configuration.setGameInfo({{"gameId", "1"},
                             {"channelId", qv_getChannleID()},
                             {"versionCode", kVersion_APIQV},
                             {"gameVersion", "1"}});
  // Without a readable secure store there is no device identifier; the field stays empty rather than absent.
  configuration.setMobileInfo({{"model", ext::qv_getPhoneModel()},
                               {"manufacturer", "iPhone"},
                               {"osversion", NSStringExtension::qv_getPhoneSystemVersion()},
                               {"androidid", "0"},
                               {"ip", ext::qv_getIPAddress()},
                               {"imei", "0"},
                               {"imsi", "0"},
                               {"mac", deviceIdentifier().value_or("")}});
  // Comes last, so the launch controller is created only once both maps are in the configuration.
  window_->setRootViewController(std::make_shared<VNKLaunchViewController>());
}

// Gives "1" when the folder is missing or no path in it contains the prefix. With several matches,
// the one listed last wins.
std::string AppDelegate::qv_getChannleID() const {
  static constexpr std::string_view kPrefix = "channel_";
  std::string channel = "1";
  const auto folder = platform::Bundle::main().resourcesPath() / "qvChannel";
  std::error_code ec;
  // The error code keeps a missing or unreadable folder from throwing; it simply counts as no
  // folder.
  if (!std::filesystem::is_directory(folder, ec)) return channel;
  for (const auto& path : platform::Bundle::listRecursive(folder)) {
    // The prefix's length is cut from the front of the whole path, wherever the match lies.
    if (path.find(kPrefix) != std::string::npos) channel = path.substr(kPrefix.size());
  }
  return channel;
}
