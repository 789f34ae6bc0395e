#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"

namespace platform::media {

// Option bits of a category, numbered as the phone numbers them.
using CategoryOptions = unsigned;
inline constexpr CategoryOptions kMixWithOthers = 1;
inline constexpr CategoryOptions kAllowBluetooth = 4;
inline constexpr CategoryOptions kDefaultToSpeaker = 8;
inline constexpr CategoryOptions kAllowBluetoothA2DP = 32;

// Port types of a route's outputs.
inline constexpr const char* kPortBuiltInSpeaker = "Speaker";
inline constexpr const char* kPortHeadphones = "Headphones";
inline constexpr const char* kPortBluetoothA2DP = "BluetoothA2DPOutput";
inline constexpr const char* kPortBluetoothLE = "BluetoothLE";
inline constexpr const char* kPortBluetoothHFP = "BluetoothHFP";

struct PortDescription {
  std::string portType;
};

struct RouteDescription {
  std::vector<PortDescription> outputs;
};

// The process's audio session: how its sound mixes with others and where it goes. A desktop has nothing to
// switch, so the session keeps what it was told and every call in a record that tests read; the route comes
// from the device profile.
class AudioSession {
 public:
  enum class Mode { Default };
  enum class Category { SoloAmbient, PlayAndRecord };

  static AudioSession& sharedInstance();

  Status setMode(Mode mode);
  Mode mode() const;
  // Options belong to play-and-record only, and only the known bits; anything else is refused and changes
  // nothing.
  Status setCategory(Category category, CategoryOptions options);
  Category category() const;
  CategoryOptions categoryOptions() const;
  Status setActive(bool active);
  bool isActive() const;

  // Outputs of the current route: the device profile's port, none when the profile names none.
  RouteDescription currentRoute() const;

  // Every call so far, in order: "setMode(default)", "setCategory(playAndRecord,37)", "setActive(true)".
  std::vector<std::string> calls() const;
  // Back to the launch state with an empty record (tests start from here).
  void reset();

 private:
  AudioSession() = default;

  mutable std::mutex mutex_;
  Mode mode_ = Mode::Default;
  Category category_ = Category::SoloAmbient;
  CategoryOptions options_ = 0;
  bool active_ = false;
  std::vector<std::string> calls_;
};

}  // namespace platform::media
