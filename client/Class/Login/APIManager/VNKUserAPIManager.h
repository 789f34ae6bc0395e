#pragma once

#include <functional>
#include <string>

#include "client/Class/Login/APIManager/VNKRootAPIManager.h"
#include "platform/foundation/Error.h"

using VNKSuccessBlock = std::function<void()>;
using VNKFailBlock = std::function<void(const platform::Error& error)>;
using VNKVersionCheckSuccessBlock =
    std::function<void(bool isUpdate, const std::string& updateConnect, const std::string& updateUrl)>;
using VNKQuickRegisterSuccessBlock =
    std::function<void(const std::string& name, const std::string& password)>;

// The portal's API, one class method per action. Every call ends in exactly one call of its success block
// or its fail block (an absent block is skipped), on the URL session's callback thread; the spinner, the
// toasts and the login state are handled by then.
class VNKUserAPIManager : public VNKRootAPIManager {
 public:
  // The login configuration: the agreement address and the offered login types.
  static void fetchConfigCompletionHandlerSuccess(VNKSuccessBlock success, VNKFailBlock fail);
  // The version check, which also brings the visitor cookies and the registration settings. Silent when
  // isAuto: no spinner, and no toast when the server cannot be reached.
  static void checkUpdateisAuto(bool isAuto, VNKVersionCheckSuccessBlock success, VNKFailBlock fail);
  // Login by user name and password; silent (no spinner) when autoLogin.
  static void fetchUserLoginWithAutoLogin(bool autoLogin, std::string name, std::string psw,
                                          VNKSuccessBlock success, VNKFailBlock fail);
  // Login by a WeChat ("weixin") or QQ ("QQ") identity; silent (no spinner) when autoLogin.
  static void ushareLoginAutoLogin(bool autoLogin, std::string op, std::string name, std::string openID,
                                   std::string icon, std::string token, VNKSuccessBlock success,
                                   VNKFailBlock fail);

  static void fetchUserRegisherWithName(std::string name, std::string psw, std::string idName,
                                        std::string idCard, std::string type, VNKSuccessBlock success,
                                        VNKFailBlock fail);
  static void fetchUserPhoneRegisher(std::string phone, std::string psw, std::string code, std::string idName,
                                     std::string idCard, VNKSuccessBlock success, VNKFailBlock fail);
  static void fetchUserForgetPswCodeWithPhone(std::string phone, VNKSuccessBlock success, VNKFailBlock fail);
  static void fetchUserPhoneRegisterCodeWithPhone(std::string phone, VNKSuccessBlock success,
                                                  VNKFailBlock fail);
  static void resetPswWihtNewPsw(std::string psw, std::string phone, std::string code,
                                 VNKSuccessBlock success, VNKFailBlock fail);
  static void verityCodeWithWithPhone(std::string phone, std::string code, VNKSuccessBlock success,
                                      VNKFailBlock fail);
  static void getQucikRegisterAccountCompletionHandlerSuccess(VNKQuickRegisterSuccessBlock success,
                                                              VNKFailBlock fail);

  // The channel id for the quick-registration account: taken from a bundle path holding "qvChannel_<id>.app",
  // else "1".
  static std::string qv_getChannleID();
};

inline constexpr const char* kVNKUserAPIErrorDomain = "VNKUserAPIManager";
// The code of the error a refused action hands to its fail block; the description is the server's message.
inline constexpr int kVNKRefusedError = 1;
inline constexpr const char* kConnectionTimeoutToast = "连接服务器超时,请检查网络!";
inline constexpr const char* kCodeSentToast = "验证码已发送,请注意查收!";
