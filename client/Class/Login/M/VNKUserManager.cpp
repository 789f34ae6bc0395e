#include "client/Class/Login/M/VNKUserManager.h"

#include "client/Config/QVConst.h"
#include "client/Config/QVSecureSettings.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/sdk/SocialShareManager.h"

void VNKUserManager::userLogout() {
  auto& share = platform::sdk::SocialShareManager::defaultManager();
  share.cancelAuthorisation(platform::sdk::share_platform::kWechatSession);
  share.cancelAuthorisation(platform::sdk::share_platform::kQQ);

  auto& settings = platform::SettingsStore::standard();
  for (const char* key : {kUserLoginCookie, kWeChatUnionid, kWeChatOpenid, kUserName}) {
    settings.removeObjectForKey(key);
  }
  settings.setBool(kUserLoginStatus, false);
  QVSecureSettings::removeObjectForKey(kUserPsw);
  for (const char* key : {kUserUID, kUserLogo, kUshareOP}) settings.removeObjectForKey(key);
  settings.synchronize();
}
