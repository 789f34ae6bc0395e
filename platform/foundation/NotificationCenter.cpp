#include "platform/foundation/NotificationCenter.h"

#include <vector>

namespace platform {

NotificationCenter::Observation::Observation(Observation&& other) noexcept
    : state_(std::move(other.state_)), id_(other.id_) {
  other.id_ = 0;
}

NotificationCenter::Observation& NotificationCenter::Observation::operator=(Observation&& other) noexcept {
  if (this != &other) {
    reset();
    state_ = std::move(other.state_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void NotificationCenter::Observation::reset() {
  if (auto state = state_.lock()) {
    std::lock_guard lock(state->mutex);
    state->observers.erase(id_);
  }
  state_.reset();
  id_ = 0;
}

NotificationCenter::NotificationCenter() : state_(std::make_shared<Observation::State>()) {}

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = new NotificationCenter();
  return *center;
}

NotificationCenter::Observation NotificationCenter::addObserver(std::string name, Handler handler) {
  std::lock_guard lock(state_->mutex);
  const uint64_t id = state_->nextId++;
  state_->observers.emplace(id,
                            std::make_pair(std::move(name), std::make_shared<Handler>(std::move(handler))));
  return Observation(state_, id);
}

void NotificationCenter::post(const std::string& name, nlohmann::json userInfo) {
  std::vector<std::pair<uint64_t, std::shared_ptr<Handler>>> matching;
  {
    std::lock_guard lock(state_->mutex);
    for (const auto& [id, entry] : state_->observers) {
      if (entry.first == name) matching.emplace_back(id, entry.second);
    }
  }
  const Notification note{name, std::move(userInfo)};
  for (const auto& [id, handler] : matching) {
    {
      std::lock_guard lock(state_->mutex);
      if (!state_->observers.contains(id)) continue;
    }
    if (*handler) (*handler)(note);
  }
}

}  // namespace platform
