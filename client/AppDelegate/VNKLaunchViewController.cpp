#include "client/AppDelegate/VNKLaunchViewController.h"

#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Config/FoundationClass/QVRootTabBarController.h"
#include "client/Config/QVConst.h"
#include "client/Config/QVSecureSettings.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/InterfaceFile.h"

namespace {

// A value that is not stored goes as the empty text.
std::string stored(const char* key) {
  return platform::SettingsStore::standard().stringForKey(key).value_or("");
}

// Without a stored name the keyring is not asked.
bool hasStoredAccount() {
  return platform::SettingsStore::standard().hasValue(kUserName) && QVSecureSettings::hasValue(kUserPsw);
}

}  // namespace

void VNKLaunchViewController::loadView() {
  platform::ui::InterfaceBindings bindings;
  auto view = platform::ui::InterfaceFile::load("VNKLaunchViewController", bindings);
  if (!view) {
    platform::debugLog("launch screen: " + view.error().description);
    QVRootViewController::loadView();
    return;
  }
  setView(view.value());
}

void VNKLaunchViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  if (platform::SettingsStore::standard().hasValue(kUserUID) || hasStoredAccount()) {
    haveLogin();
    return;
  }
  auto jump = jumpLater();
  VNKUserAPIManager::checkUpdateisAuto(
      true, [jump](bool, const std::string&, const std::string&) { jump(); },
      [jump](const platform::Error&) { jump(); });
}

void VNKLaunchViewController::haveLogin() {
  auto& settings = platform::SettingsStore::standard();
  if (settings.hasValue(kUserUID)) {
    auto jump = jumpLater();
    VNKUserAPIManager::ushareLoginAutoLogin(true, stored(kUshareOP), stored(kUserName), stored(kUserUID),
                                            stored(kUserLogo),
                                            QVSecureSettings::stringForKey(kUshareToken).value_or(""), jump,
                                            [jump](const platform::Error&) { jump(); });
    return;
  }
  if (hasStoredAccount()) {
    auto jump = jumpLater();
    VNKUserAPIManager::fetchUserLoginWithAutoLogin(true, stored(kUserName),
                                                   QVSecureSettings::stringForKey(kUserPsw).value_or(""),
                                                   jump, [jump](const platform::Error&) { jump(); });
    return;
  }
  settings.setBool(kUserLoginStatus, false);
  settings.synchronize();
  QVRootTabBarController::resetRootTabBar();
}

void VNKLaunchViewController::jumpToRootTabBar() {
  QVRootTabBarController::resetRootTabBar();
}

std::function<void()> VNKLaunchViewController::jumpLater() {
  std::weak_ptr<VNKLaunchViewController> weakSelf = sharedAs<VNKLaunchViewController>();
  return [weakSelf] {
    platform::DispatchQueue::main().async([weakSelf] {
      if (auto self = weakSelf.lock()) self->jumpToRootTabBar();
    });
  };
}
