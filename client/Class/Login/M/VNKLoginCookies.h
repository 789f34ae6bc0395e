#pragma once

#include <string>

#include <nlohmann/json.hpp>

// One cookie of a server answer.
class VNKLoginCookies {
 public:
  VNKLoginCookies() = default;
  VNKLoginCookies(std::string name, std::string value) : name_(std::move(name)), value_(std::move(value)) {}

  // name and value are the text forms of the entries "name" and "value" ("(null)" when missing).
  static VNKLoginCookies initWithDic(const nlohmann::json& dic);

  const std::string& name() const { return name_; }
  const std::string& value() const { return value_; }
  void setName(std::string name) { name_ = std::move(name); }
  void setValue(std::string value) { value_ = std::move(value); }

  bool operator==(const VNKLoginCookies&) const = default;

 private:
  std::string name_;
  std::string value_;
};
