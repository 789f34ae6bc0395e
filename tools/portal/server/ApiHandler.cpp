#include "tools/portal/server/ApiHandler.h"

#include <openssl/rand.h>

#include "platform/foundation/BoundedJson.h"
#include "tools/portal/codec/ParamCodec.h"

namespace portal {
namespace {

constexpr int kMinimumPasswordLength = 6;

// A member as text: missing or of another kind gives the empty text.
std::string text(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::string randomDigits(size_t count) {
  std::string bytes(count, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count));
  std::string digits;
  for (unsigned char byte : bytes) digits.push_back(static_cast<char>('0' + byte % 10));
  return digits;
}

std::string randomPassword() {
  static constexpr char kAlphabet[] = "abcdefghijkmnpqrstuvwxyz23456789";
  std::string bytes(8, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  std::string password;
  for (unsigned char byte : bytes) password.push_back(kAlphabet[byte % 32]);
  return password;
}

nlohmann::json success(const std::string& message, nlohmann::json data = nlohmann::json::object()) {
  return {{"status", "success"}, {"message", message}, {"data", std::move(data)}};
}

// Only the action's own fields are signed, not the common ones the client adds.
nlohmann::json signedPart(const nlohmann::json& fields, std::initializer_list<const char*> keys) {
  nlohmann::json part = nlohmann::json::object();
  for (const char* key : keys) {
    if (fields.contains(key)) part[key] = fields[key];
  }
  if (fields.contains("sign")) part["sign"] = fields["sign"];
  return part;
}

std::string loginTypeName(const std::string& type) {
  if (type == "phone") return "手机注册";
  if (type == "account") return "账号注册";
  if (type == "try") return "一键注册";
  if (type == "weixin") return "微信登录";
  if (type == "qq") return "QQ登录";
  return type;
}

}  // namespace

nlohmann::json refusal(const std::string& message) {
  return {{"status", "error"}, {"message", message}, {"data", nlohmann::json::object()}};
}

ApiHandler::ApiHandler(PortalSettings settings, AccountStore& accounts, std::string baseAddress,
                       VersionInfo version, Log log)
    : settings_(std::move(settings)),
      accounts_(accounts),
      baseAddress_(std::move(baseAddress)),
      version_(std::move(version)),
      log_(std::move(log)) {}

nlohmann::json ApiHandler::answer(const std::string& ac, const std::string& params) {
  const auto plain = codec::decode(params, settings_.cipherKey);
  if (!plain) return refusal("参数错误");
  const auto fields = platform::parseBoundedJson(*plain);
  if (fields.is_discarded() || !fields.is_object()) return refusal("参数错误");
  if (ac == "version") return version();
  if (ac == "login") return login(fields);
  if (ac == "register") return registration(fields);
  if (ac == "captcha") return captcha(fields);
  if (ac == "forget") return forget(fields);
  if (ac == "send") return checkCode(fields);
  if (ac == "quickRegister") return quickRegister(fields);
  return refusal("未知的操作");
}

nlohmann::json ApiHandler::version() {
  nlohmann::json login = nlohmann::json::array();
  for (const auto& type : version_.loginTypes) {
    login.push_back({{"type", type}, {"name", loginTypeName(type)}, {"appid", ""}});
  }
  nlohmann::json cookies = {{{"name", "qv_apiType"}, {"value", "app"}},
                            {{"name", "qv_visitor"}, {"value", randomDigits(16)}}};
  return success("", {{"cookies", std::move(cookies)},
                      {"agreement", baseAddress_ + "/agreement/"},
                      {"isUpdate", version_.updateAvailable ? "yes" : "no"},
                      {"updateUrl", baseAddress_ + "/"},
                      {"baseInfo",
                       {{"quickName", version_.quickName},
                        {"authentication", version_.askIdentity ? "yes" : "no"},
                        {"updateConnect", version_.updateText}}},
                      {"login", std::move(login)}});
}

nlohmann::json ApiHandler::loginAnswer(int64_t uid) {
  const std::string token = accounts_.openSession(uid);
  nlohmann::json cookies = {{{"name", "qv_uid"}, {"value", std::to_string(uid)}},
                            {{"name", "qv_token"}, {"value", token}},
                            {{"name", "qv_apiType"}, {"value", "app"}}};
  return success("登录成功", {{"uid", std::to_string(uid)}, {"cookies", std::move(cookies)}});
}

nlohmann::json ApiHandler::login(const nlohmann::json& fields) {
  const auto& info = fields.contains("userInfo") ? fields["userInfo"] : nlohmann::json();
  const std::string regType = text(info, "regType");
  if (regType == "QQ" || regType == "weixin") {
    const std::string unionId = text(info, "unionId");
    if (text(info, "userName").empty() || unionId.empty() || text(info, "openId") != unionId) {
      return refusal("授权信息有误");
    }
    const auto uid =
        accounts_.identityAccount(regType, unionId, text(info, "nickName"), text(info, "avatar"));
    if (!uid) return refusal("登录失败");
    return loginAnswer(*uid);
  }
  const auto uid = accounts_.verify(text(info, "userName"), text(info, "password"));
  if (!uid) return refusal("用户名或密码错误");
  return loginAnswer(*uid);
}

nlohmann::json ApiHandler::registration(const nlohmann::json& fields) {
  const auto& info = fields.contains("userInfo") ? fields["userInfo"] : nlohmann::json();
  NewAccount account{text(info, "userName"), text(info, "password"), text(info, "telphone"),
                     text(info, "regType"),  text(info, "realName"), text(info, "idCard")};
  if (account.userName.empty() || account.password.empty()) return refusal("用户名和密码不能为空");
  if (account.password.size() < kMinimumPasswordLength) return refusal("密码不得少于6位");
  if (version_.askIdentity && (account.realName.empty() || account.idCard.empty())) {
    return refusal("请填写真实姓名和身份证号");
  }
  const bool byPhone = account.regType == "phone";
  if (byPhone && !accounts_.checkCode(account.phone, "reg", text(info, "code"))) return refusal("验证码错误");
  if (accounts_.hasUser(account.userName)) return refusal("该用户名已被注册");
  const auto uid = accounts_.addAccount(account);
  if (!uid) return refusal("该用户名已被注册");
  if (byPhone) accounts_.dropCode(account.phone, "reg");
  return success("注册成功", {{"uid", std::to_string(*uid)}});
}

nlohmann::json ApiHandler::captcha(const nlohmann::json& fields) {
  const auto& info = fields.contains("info") ? fields["info"] : nlohmann::json();
  const std::string phone = text(info, "contact");
  const std::string codeType = text(info, "codeType");
  if (phone.empty()) return refusal("手机号不能为空");
  if (codeType == "reg" && accounts_.hasPhone(phone)) return refusal("该手机号已注册");
  if (codeType == "lostPasswd" && !accounts_.hasPhone(phone)) return refusal("该手机号未注册");
  if (codeType != "reg" && codeType != "lostPasswd") return refusal("参数错误");
  const std::string code = accounts_.issueCode(phone, codeType);
  log_("SMS code for " + phone + " (" + codeType + "): " + code);
  return success("验证码已发送至" + phone);
}

nlohmann::json ApiHandler::forget(const nlohmann::json& fields) {
  const auto& info = fields.contains("info") ? fields["info"] : nlohmann::json();
  const std::string phone = text(info, "contact");
  const std::string password = text(info, "password");
  if (text(info, "op") != "reset") return refusal("参数错误");
  if (password.size() < kMinimumPasswordLength) return refusal("密码不得少于6位");
  if (!accounts_.checkCode(phone, "lostPasswd", text(info, "code"))) return refusal("验证码错误");
  if (!accounts_.setPasswordForPhone(phone, password)) return refusal("该手机号未注册");
  accounts_.dropCode(phone, "lostPasswd");
  return success("密码修改成功");
}

nlohmann::json ApiHandler::checkCode(const nlohmann::json& fields) {
  if (!codec::checkSign(signedPart(fields, {"op", "type", "tell", "seccode", "time"}), settings_.signKey)) {
    return {{"status", 0}, {"message", "签名错误"}};
  }
  if (text(fields, "op") != "checkCode" ||
      !accounts_.checkCode(text(fields, "tell"), text(fields, "type"), text(fields, "seccode"))) {
    return {{"status", 0}, {"message", "验证码错误"}};
  }
  return {{"status", 1}, {"message", "验证成功"}};
}

nlohmann::json ApiHandler::quickRegister(const nlohmann::json& fields) {
  if (!codec::checkSign(signedPart(fields, {"num", "time", "channelId"}), settings_.signKey)) {
    return {{"status", 0}, {"message", "签名错误"}};
  }
  std::string name;
  for (int attempt = 0; attempt < 16; ++attempt) {
    name = version_.quickName + randomDigits(6);
    if (!accounts_.hasUser(name)) break;
  }
  return {{"status", 1}, {"message", ""}, {"username", name}, {"password", randomPassword()}};
}

}  // namespace portal
