#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

struct Notification {
  std::string name;
  nlohmann::json userInfo;
};

// Named broadcasts within the process. Observers run on the posting thread, in the order they were added,
// outside the centre's lock; an observer removed (or added) during a post is (not) called by that post.
class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  // Removes its observer when destroyed or reset; movable, not copyable.
  class Observation {
   public:
    Observation() = default;
    Observation(Observation&& other) noexcept;
    Observation& operator=(Observation&& other) noexcept;
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;
    ~Observation() { reset(); }
    void reset();

   private:
    friend class NotificationCenter;
    struct State;
    Observation(std::weak_ptr<State> state, uint64_t id) : state_(std::move(state)), id_(id) {}
    std::weak_ptr<State> state_;
    uint64_t id_ = 0;
  };

  NotificationCenter();
  static NotificationCenter& defaultCenter();

  [[nodiscard]] Observation addObserver(std::string name, Handler handler);
  void post(const std::string& name, nlohmann::json userInfo = nullptr);

 private:
  std::shared_ptr<Observation::State> state_;
};

struct NotificationCenter::Observation::State {
  std::mutex mutex;
  uint64_t nextId = 1;
  std::map<uint64_t, std::pair<std::string, std::shared_ptr<Handler>>> observers;
};

}  // namespace platform
