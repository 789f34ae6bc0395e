/*
 * Records what the program asks of its audio session: the last accepted mode, category, options
 * and activity, next to a list of the calls. One process-wide object holds this state, and the
 * methods that touch it take the same mutex. The route is not part of it and is read from the
 * device profile on each request.
 */
#include "platform/media/AudioSession.h"

#include "platform/foundation/DeviceProfile.h"

namespace platform::media {
namespace {

// 1 + 4 + 8 + 32 = 45; setCategory refuses a bit outside this mask.
constexpr CategoryOptions kKnownOptions =
    kMixWithOthers | kAllowBluetooth | kDefaultToSpeaker | kAllowBluetoothA2DP;

const char* categoryName(AudioSession::Category category) {
  return category == AudioSession::Category::PlayAndRecord ? "playAndRecord" : "soloAmbient";
}

}  // namespace

AudioSession& AudioSession::sharedInstance() {
  static AudioSession session;
  return session;
}

Status AudioSession::setMode(Mode mode) {
  std::lock_guard lock(mutex_);
  calls_.push_back("setMode(default)");
  mode_ = mode;
  return okStatus();
}

AudioSession::Mode AudioSession::mode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}

Status AudioSession::setCategory(Category category, CategoryOptions options) {
  std::lock_guard lock(mutex_);
  // Recorded before the check, so a refused call appears in the record too.
  calls_.push_back(std::string("setCategory(") + categoryName(category) + "," + std::to_string(options) +
                   ")");
  // Play-and-record with 37 (1 + 4 + 32) passes; 2 is refused as an unknown bit, and solo-ambient
  // takes only 0.
  if ((options & ~kKnownOptions) != 0 || (options != 0 && category != Category::PlayAndRecord)) {
    return Error::make("AudioSession", 1, "the options do not fit the category");
  }
  category_ = category;
  options_ = options;
  return okStatus();
}

AudioSession::Category AudioSession::category() const {
  std::lock_guard lock(mutex_);
  return category_;
}

CategoryOptions AudioSession::categoryOptions() const {
  std::lock_guard lock(mutex_);
  return options_;
}

Status AudioSession::setActive(bool active) {
  std::lock_guard lock(mutex_);
  calls_.push_back(active ? "setActive(true)" : "setActive(false)");
  active_ = active;
  return okStatus();
}

bool AudioSession::isActive() const {
  std::lock_guard lock(mutex_);
  return active_;
}

RouteDescription AudioSession::currentRoute() const {
  // No lock is needed, as no member is read.
  RouteDescription route;
  const std::string port = DeviceProfile::current().audioOutputPort;
  if (!port.empty()) route.outputs.push_back(PortDescription{port});
  return route;
}

std::vector<std::string> AudioSession::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void AudioSession::reset() {
  std::lock_guard lock(mutex_);
  // These values must stay equal to the member initialisers in the class, or reset would no longer
  // give the launch state.
  mode_ = Mode::Default;
  category_ = Category::SoloAmbient;
  options_ = 0;
  active_ = false;
  calls_.clear();
}

}  // namespace platform::media
