#include "client/Class/Login/M/VNKConfigurationModel.h"

VNKConfigurationModel& VNKConfigurationModel::shareConfiguration() {
  static VNKConfigurationModel shared;
  return shared;
}

VNKConfigurationModel::Info VNKConfigurationModel::gameInfo() const {
  std::lock_guard lock(mutex_);
  return gameInfo_;
}

void VNKConfigurationModel::setGameInfo(Info gameInfo) {
  std::lock_guard lock(mutex_);
  gameInfo_ = std::move(gameInfo);
}

VNKConfigurationModel::Info VNKConfigurationModel::mobileInfo() const {
  std::lock_guard lock(mutex_);
  return mobileInfo_;
}

void VNKConfigurationModel::setMobileInfo(Info mobileInfo) {
  std::lock_guard lock(mutex_);
  mobileInfo_ = std::move(mobileInfo);
}
