/*
 * Sends the portal's version and login actions and turns their answers into login state. Each
 * method builds a Frame with simpleAction, sets what differs on success, refusal or failure, and
 * hands it to run; the effects happen later, inside the frame's callbacks. Those callbacks write
 * two places that have to agree: the shared VNKUserLoginModel for the running session, and
 * SettingsStore with QVSecureSettings for the stored login. A successful login is stored before
 * the caller's block runs, and a refused or failed one goes through clearLogin.
 */
#include "client/Class/Login/APIManager/VNKUserAPIManager.h"

#include "client/Class/Login/APIManager/VNKAPIFrame.h"
#include "client/Class/Login/M/VNKConfigurationLoginModel.h"
#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Config/QVConst.h"
#include "client/Config/QVSecureSettings.h"
#include "client/Expand/Category/QVTextForm.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SettingsStore.h"

using nlohmann::json;
using namespace vnk_api;

namespace {

// What a refused or failed login leaves: logged out, the stored credentials gone.
void clearLogin(bool identity) {
  auto& model = VNKUserLoginModel::shareVNKUserLogin();
  model.setIsLogin(false);
  model.setUid("");
  model.setToken("");
  model.setTelphone("");
  model.setScore("");
  model.setEmail("");
  model.setLogo("");
  model.setNickname("");
  model.setCpsId("");
  auto& settings = platform::SettingsStore::standard();
  settings.setBool(kUserLoginStatus, false);
  QVSecureSettings::removeObjectForKey(kUserPsw);
  settings.removeObjectForKey(kUserName);
  // Only the WeChat or QQ login passes true, as it is the one here that writes kUserLogo and
  // kUshareOP; a password login leaves these settings as they were.
  if (identity) {
    settings.removeObjectForKey(kUserUID);
    settings.removeObjectForKey(kUserLogo);
    settings.removeObjectForKey(kUshareOP);
  }
  settings.synchronize();
}

// Stores the secret of a login; when the secure store does not take it, whatever it still holds under the
// key belongs to an earlier login, so it goes, and so do the settings that would be sent with it.
bool keepSecret(const char* key, const std::string& value, std::initializer_list<const char*> paired) {
  // True lets the caller write the paired settings; after false the caller must leave them
  // unwritten, or a name would stand beside no secret.
  if (QVSecureSettings::setString(key, value)) return true;
  QVSecureSettings::removeObjectForKey(key);
  auto& settings = platform::SettingsStore::standard();
  for (const char* setting : paired) settings.removeObjectForKey(setting);
  platform::debugLog(std::string("login: the secure store did not take ") + key +
                     "; the stored login is removed so that no earlier one is sent with this user");
  return false;
}

}  // namespace

void VNKUserAPIManager::fetchConfigCompletionHandlerSuccess(VNKSuccessBlock success, VNKFailBlock fail) {
  Frame frame = simpleAction("ac=version", json::object(), nullptr, std::move(fail));
  frame.succeed = [success = std::move(success)](const json& answer) {
    const json& data = dataOf(answer);
    auto& model = VNKUserLoginModel::shareVNKUserLogin();
    model.setAgreement(qv_textFormOfEntry(data, "agreement"));
    model.setIsConfig(true);
    // Every flag goes off first, so a login type the server no longer lists is switched off. For a
    // list with the types "phone" and "qq", those two flags end true, while account, one-register
    // and weixin stay false.
    model.setPhone(false);
    model.setOneRegister(false);
    model.setWeixin(false);
    model.setQq(false);
    model.setAccount(false);
    const json& login = memberOf(data, "login");
    if (login.is_array()) {
      for (const auto& entry : login) {
        const std::string type = VNKConfigurationLoginModel::initWithDic(entry).type();
        if (type == "phone") model.setPhone(true);
        if (type == "account") model.setAccount(true);
        if (type == "try") model.setOneRegister(true);
        if (type == "weixin") model.setWeixin(true);
        if (type == "qq") model.setQq(true);
      }
    }
    call(success);
  };
  run(std::move(frame));
}

void VNKUserAPIManager::checkUpdateisAuto(bool isAuto, VNKVersionCheckSuccessBlock success,
                                          VNKFailBlock fail) {
  // The same action as the configuration fetch, read here mainly for the cookies, the quick name
  // and the update details.
  Frame frame = simpleAction("ac=version", json::object(), nullptr, std::move(fail));
  frame.spinner = !isAuto;
  frame.failureToast = !isAuto;
  frame.succeed = [success = std::move(success)](const json& answer) {
    const json& data = dataOf(answer);
    const json& baseInfo = memberOf(data, "baseInfo");
    auto& model = VNKUserLoginModel::shareVNKUserLogin();
    model.setConfigCookies(cookiesOf(data));
    model.setUsernamePre(qv_textFormOfEntry(baseInfo, "quickName"));
    model.setAgreement(qv_textFormOfEntry(data, "agreement"));
    const json& isUpdateEntry = memberOf(data, "isUpdate");
    // get_ref throws on an entry that is not a string, so the type test must stay first. The
    // string "yes" gives true; the string "no" or the JSON value true gives false.
    const bool isUpdate = isUpdateEntry.is_string() && isUpdateEntry.get_ref<const std::string&>() == "yes";
    model.setIsOpenIDAuthentication(qv_textFormOfEntry(baseInfo, "authentication") == "yes");
    if (success)
      success(isUpdate, qv_textFormOfEntry(baseInfo, "updateConnect"), qv_textFormOfEntry(data, "updateUrl"));
  };
  // Without an answer the pages still get a visitor cookie.
  frame.failureFirst = [] {
    VNKUserLoginModel::shareVNKUserLogin().setConfigCookies({{"qv_apiType", "app"}});
  };
  run(std::move(frame));
}

void VNKUserAPIManager::fetchUserLoginWithAutoLogin(bool autoLogin, std::string name, std::string psw,
                                                    VNKSuccessBlock success, VNKFailBlock fail) {
  // The body copies name and psw, so it has to be built before the captures below move both
  // strings away.
  json body = {{"userInfo", {{"userName", name}, {"password", psw}, {"regType", "account"}}}};
  Frame frame = simpleAction("ac=login", std::move(body), nullptr, std::move(fail));
  frame.spinner = !autoLogin;
  frame.succeed = [success = std::move(success), name = std::move(name),
                   psw = std::move(psw)](const json& answer) {
    auto& model = VNKUserLoginModel::shareVNKUserLogin();
    auto& settings = platform::SettingsStore::standard();
    model.setCookies(cookiesOf(dataOf(answer)));
    settings.setString(kUserLoginCookie, "1");
    model.setIsLogin(true);
    // The name is stored only when its password was, so the two always belong to the same login.
    // The login status is set in either case, since the server has accepted this login.
    if (keepSecret(kUserPsw, psw, {kUserName})) settings.setString(kUserName, name);
    settings.setBool(kUserLoginStatus, true);
    // Synchronized before the success block runs, so the block finds both the model and the
    // settings already updated.
    settings.synchronize();
    call(success);
  };
  // A login that does not succeed also ends an earlier one: the model and the stored name and
  // password are cleared, with autoLogin or without.
  frame.refusalEffects = [] { clearLogin(false); };
  frame.failureEffects = [] { clearLogin(false); };
  run(std::move(frame));
}

void VNKUserAPIManager::ushareLoginAutoLogin(bool autoLogin, std::string op, std::string name,
                                             std::string openID, std::string icon, std::string token,
                                             VNKSuccessBlock success, VNKFailBlock fail) {
  // The access token goes as the user name, and the union id as both ids.
  json body = {{"userInfo",
                {{"userName", token},
                 {"password", ""},
                 {"openId", openID},
                 {"unionId", openID},
                 {"nickName", name},
                 {"avatar", icon},
                 {"regType", op}}}};
  Frame frame = simpleAction("ac=login", std::move(body), nullptr, std::move(fail));
  frame.spinner = !autoLogin;
  frame.succeed = [success = std::move(success), op = std::move(op), name = std::move(name),
                   icon = std::move(icon), token = std::move(token)](const json& answer) {
    auto& model = VNKUserLoginModel::shareVNKUserLogin();
    auto& settings = platform::SettingsStore::standard();
    model.setCookies(cookiesOf(dataOf(answer)));
    settings.setString(kUserLoginCookie, "1");
    model.setIsLogin(true);
    // Here the token is the secret in place of a password. If it is not taken, the name, uid, logo
    // and op of an earlier login go too, and the three writes below are skipped.
    if (keepSecret(kUshareToken, token, {kUserName, kUserUID, kUserLogo, kUshareOP})) {
      settings.setString(kUserLogo, icon);
      settings.setString(kUshareOP, op);
      settings.setString(kUserName, name);
    }
    settings.setBool(kUserLoginStatus, true);
    settings.synchronize();
    call(success);
  };
  frame.refusalEffects = [] { clearLogin(true); };
  frame.failureEffects = [] { clearLogin(true); };
  run(std::move(frame));
}
