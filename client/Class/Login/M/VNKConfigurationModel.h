#pragma once

#include <map>
#include <mutex>
#include <string>

// The request context every API request carries: game and device information, filled at start-up.
// Safe to use from any thread; getters return copies.
class VNKConfigurationModel {
 public:
  using Info = std::map<std::string, std::string>;

  static VNKConfigurationModel& shareConfiguration();

  Info gameInfo() const;
  void setGameInfo(Info gameInfo);
  Info mobileInfo() const;
  void setMobileInfo(Info mobileInfo);

 private:
  mutable std::mutex mutex_;
  Info gameInfo_;
  Info mobileInfo_;
};
