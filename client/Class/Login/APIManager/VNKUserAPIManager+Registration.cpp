// The registration, SMS-code, reset and quick-account actions, and the channel id.
#include "client/Class/Login/APIManager/VNKAPIFrame.h"
#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"
#include "client/Expand/Category/NSMutableDictionary+parameterEncode.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "client/Expand/Category/QVTextForm.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"

using nlohmann::json;
using namespace vnk_api;

void VNKUserAPIManager::fetchUserRegisherWithName(std::string name, std::string psw, std::string idName,
                                                  std::string idCard, std::string type,
                                                  VNKSuccessBlock success, VNKFailBlock fail) {
  json body = {
      {"userInfo",
       {{"userName", name}, {"password", psw}, {"regType", type}, {"idCard", idCard}, {"realName", idName}}}};
  run(simpleAction("ac=register", std::move(body), std::move(success), std::move(fail)));
}

void VNKUserAPIManager::fetchUserPhoneRegisher(std::string phone, std::string psw, std::string code,
                                               std::string idName, std::string idCard,
                                               VNKSuccessBlock success, VNKFailBlock fail) {
  json body = {{"userInfo",
                {{"userName", phone},
                 {"password", psw},
                 {"code", code},
                 {"telphone", phone},
                 {"telArea", "86"},
                 {"regType", "phone"},
                 {"idCard", idCard},
                 {"realName", idName}}}};
  run(simpleAction("ac=register", std::move(body), std::move(success), std::move(fail)));
}

void VNKUserAPIManager::fetchUserForgetPswCodeWithPhone(std::string phone, VNKSuccessBlock success,
                                                        VNKFailBlock fail) {
  json body = {
      {"info", {{"codeType", "lostPasswd"}, {"type", "phone"}, {"contact", phone}, {"telArea", "86"}}}};
  Frame frame = simpleAction("ac=captcha", std::move(body), nullptr, std::move(fail));
  frame.succeed = [success = std::move(success)](const json& answer) {
    call(success);
    QVProgressHUD::showMsgWithoutView(qv_textFormOfEntry(answer, "message"));
  };
  run(std::move(frame));
}

void VNKUserAPIManager::fetchUserPhoneRegisterCodeWithPhone(std::string phone, VNKSuccessBlock success,
                                                            VNKFailBlock fail) {
  json body = {{"info", {{"type", "phone"}, {"codeType", "reg"}, {"contact", phone}, {"telArea", "86"}}}};
  Frame frame = simpleAction("ac=captcha", std::move(body), nullptr, std::move(fail));
  frame.succeed = [success = std::move(success)](const json&) {
    QVProgressHUD::showMsgWithoutView(kCodeSentToast);
    call(success);
  };
  run(std::move(frame));
}

void VNKUserAPIManager::resetPswWihtNewPsw(std::string psw, std::string phone, std::string code,
                                           VNKSuccessBlock success, VNKFailBlock fail) {
  json body = {{"info",
                {{"op", "reset"},
                 {"type", "phone"},
                 {"contact", phone},
                 {"telArea", "86"},
                 {"code", code},
                 {"password", psw}}}};
  Frame frame = simpleAction("ac=forget", std::move(body), nullptr, std::move(fail));
  frame.succeed = [success = std::move(success)](const json& answer) {
    QVProgressHUD::showMsgWithoutView(qv_textFormOfEntry(answer, "message"));
    call(success);
  };
  run(std::move(frame));
}

void VNKUserAPIManager::verityCodeWithWithPhone(std::string phone, std::string code, VNKSuccessBlock success,
                                                VNKFailBlock fail) {
  json body = {{"op", "checkCode"},
               {"type", "lostPasswd"},
               {"tell", phone},
               {"seccode", code},
               {"time", NSStringExtension::currentDate()}};
  body["sign"] = NSStringExtension::stringToMD5(qv_parameterEncode(body));
  Frame frame = simpleAction("ac=send", std::move(body), nullptr, std::move(fail));
  frame.passed = numericStatusIsOne;
  frame.succeed = [success = std::move(success)](const json&) {
    QVProgressHUD::showMsgWithoutView(kCodeSentToast);
    call(success);
  };
  run(std::move(frame));
}

void VNKUserAPIManager::getQucikRegisterAccountCompletionHandlerSuccess(VNKQuickRegisterSuccessBlock success,
                                                                        VNKFailBlock fail) {
  json body = {{"num", "1"}, {"time", NSStringExtension::currentDate()}, {"channelId", qv_getChannleID()}};
  body["sign"] = NSStringExtension::stringToMD5(qv_parameterEncode(body));
  Frame frame = simpleAction("ac=quickRegister", std::move(body), nullptr, std::move(fail));
  frame.passed = numericStatusIsOne;
  frame.succeed = [success = std::move(success)](const json& answer) {
    if (success) success(qv_textFormOfEntry(answer, "username"), qv_textFormOfEntry(answer, "password"));
  };
  run(std::move(frame));
}

std::string VNKUserAPIManager::qv_getChannleID() {
  std::string channel = "1";
  const std::string path = platform::Bundle::main().bundlePath().string();
  if (path.find("qvChannel") != std::string::npos) {
    static constexpr std::string_view kMarker = "qvChannel_";
    const auto marker = path.rfind(kMarker);
    const std::string last = marker == std::string::npos ? path : path.substr(marker + kMarker.size());
    channel = last.substr(0, last.find(".app"));
  }
  platform::debugLog(" 渠道ID 为 " + channel);
  return channel;
}
