#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/portal/server/AccountStore.h"
#include "tools/portal/server/PortalSettings.h"

namespace portal {

// What the version answer says beyond the cookies.
struct VersionInfo {
  bool updateAvailable = false;
  bool askIdentity = false;
  std::string quickName = "qv";
  std::string updateText = "发现新版本,是否升级?";
  std::vector<std::string> loginTypes = {"phone", "account", "try", "weixin", "qq"};
};

// Answers the API's actions: "ac" names the action, "params" is the enciphered JSON of its fields. Every
// request gets a JSON object; one it cannot read gets a refusal with a "message". Safe to call from any
// thread.
class ApiHandler {
 public:
  using Log = std::function<void(std::string_view)>;

  ApiHandler(PortalSettings settings, AccountStore& accounts, std::string baseAddress, VersionInfo version,
             Log log);

  nlohmann::json answer(const std::string& ac, const std::string& params);

 private:
  nlohmann::json version();
  nlohmann::json login(const nlohmann::json& fields);
  nlohmann::json registration(const nlohmann::json& fields);
  nlohmann::json captcha(const nlohmann::json& fields);
  nlohmann::json forget(const nlohmann::json& fields);
  nlohmann::json checkCode(const nlohmann::json& fields);
  nlohmann::json quickRegister(const nlohmann::json& fields);
  nlohmann::json loginAnswer(int64_t uid);

  const PortalSettings settings_;
  AccountStore& accounts_;
  const std::string baseAddress_;
  const VersionInfo version_;
  const Log log_;
};

// {"status": "error", "message": message}; its numeric status is 0 as well.
nlohmann::json refusal(const std::string& message);

}  // namespace portal
