#pragma once

#include <string>

#include "platform/foundation/Error.h"

namespace platform {

enum class Idiom { Phone, Pad };

// What a phone would tell about itself and a desktop cannot: screen, idiom, system version, safe area, the
// audio route and the cellular provider. Chosen by the setting QV_DEVICE_PROFILE: "standard" (the default),
// "notched", or the path of a JSON file with any of the fields below.
struct DeviceProfile {
  double screenWidth = 375;
  double screenHeight = 667;
  Idiom idiom = Idiom::Phone;
  std::string systemVersion = "17.0";
  double topSafeAreaInset = 20;
  double bottomSafeAreaInset = 0;
  // First output port of the audio route: "Speaker", "Headphones", "BluetoothA2DPOutput", "BluetoothLE",
  // "BluetoothHFP".
  std::string audioOutputPort = "Speaker";
  // The subscriber's cellular provider: mobile country code and mobile network code, empty without one (a
  // desktop has none).
  std::string mobileCountryCode;
  std::string mobileNetworkCode;

  static DeviceProfile standardPhone();
  static DeviceProfile notchedPhone();
  static DeviceProfile tablet();
  // A JSON object; unknown fields are errors, so a typo does not silently give the default.
  static Result<DeviceProfile> fromJson(const std::string& text);
  static Result<DeviceProfile> fromSetting(const std::string& value);

  // The major part of systemVersion ("9.3" gives 9); 0 when it does not start with a number.
  int systemMajorVersion() const;

  // The process's profile: read from QV_DEVICE_PROFILE on first use (a bad value is logged and the standard
  // phone used), or installed by the application or a test.
  static DeviceProfile current();
  static void setCurrent(DeviceProfile profile);
};

}  // namespace platform
