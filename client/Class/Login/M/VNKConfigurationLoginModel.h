#pragma once

#include <string>

#include <nlohmann/json.hpp>

// One login method of the login-configuration answer.
class VNKConfigurationLoginModel {
 public:
  VNKConfigurationLoginModel() = default;

  // type, name and appid are the text forms of those entries ("(null)" when missing).
  static VNKConfigurationLoginModel initWithDic(const nlohmann::json& dic);

  const std::string& type() const { return type_; }
  const std::string& name() const { return name_; }
  const std::string& appid() const { return appid_; }
  void setType(std::string type) { type_ = std::move(type); }
  void setName(std::string name) { name_ = std::move(name); }
  void setAppid(std::string appid) { appid_ = std::move(appid); }

 private:
  std::string type_;
  std::string name_;
  std::string appid_;
};
