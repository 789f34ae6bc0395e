#include "platform/foundation/DeviceProfile.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/foundation/Log.h"

namespace platform {
namespace {

struct Current {
  std::mutex mutex;
  std::optional<DeviceProfile> profile;
};

Current& holder() {
  static Current c;
  return c;
}

Error profileError(const std::string& what) {
  return Error::make("DeviceProfile", 1, what);
}

}  // namespace

DeviceProfile DeviceProfile::standardPhone() {
  return DeviceProfile{};
}

DeviceProfile DeviceProfile::notchedPhone() {
  DeviceProfile p;
  p.screenHeight = 812;
  p.topSafeAreaInset = 44;
  p.bottomSafeAreaInset = 34;
  return p;
}

DeviceProfile DeviceProfile::tablet() {
  DeviceProfile p;
  p.idiom = Idiom::Pad;
  p.screenWidth = 768;
  p.screenHeight = 1024;
  return p;
}

Result<DeviceProfile> DeviceProfile::fromJson(const std::string& text) {
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return profileError("the device profile is not a JSON object");
  DeviceProfile p;
  for (auto& [key, value] : doc.items()) {
    if ((key == "screenWidth" || key == "screenHeight" || key == "topSafeAreaInset" ||
         key == "bottomSafeAreaInset") &&
        value.is_number()) {
      const double v = value.get<double>();
      if (v < 0) return profileError("\"" + key + "\" is negative");
      if (key == "screenWidth") p.screenWidth = v;
      if (key == "screenHeight") p.screenHeight = v;
      if (key == "topSafeAreaInset") p.topSafeAreaInset = v;
      if (key == "bottomSafeAreaInset") p.bottomSafeAreaInset = v;
    } else if (key == "idiom" && value.is_string() && (value == "phone" || value == "pad")) {
      p.idiom = value == "pad" ? Idiom::Pad : Idiom::Phone;
    } else if (key == "systemVersion" && value.is_string()) {
      p.systemVersion = value.get<std::string>();
    } else if (key == "audioOutputPort" && value.is_string()) {
      p.audioOutputPort = value.get<std::string>();
    } else if (key == "mobileCountryCode" && value.is_string()) {
      p.mobileCountryCode = value.get<std::string>();
    } else if (key == "mobileNetworkCode" && value.is_string()) {
      p.mobileNetworkCode = value.get<std::string>();
    } else {
      return profileError("unknown or invalid field \"" + key + "\" in the device profile");
    }
  }
  return p;
}

Result<DeviceProfile> DeviceProfile::fromSetting(const std::string& value) {
  if (value.empty() || value == "standard") return standardPhone();
  if (value == "notched") return notchedPhone();
  if (value == "tablet") return tablet();
  std::ifstream in(value);
  if (!in) return profileError("cannot read the device profile " + value);
  std::stringstream text;
  text << in.rdbuf();
  return fromJson(text.str());
}

int DeviceProfile::systemMajorVersion() const {
  int major = 0;
  for (char c : systemVersion) {
    if (c < '0' || c > '9') break;
    major = major * 10 + (c - '0');
    if (major > 10000) break;
  }
  return major;
}

DeviceProfile DeviceProfile::current() {
  auto& c = holder();
  std::lock_guard lock(c.mutex);
  if (!c.profile) {
    const char* setting = std::getenv("QV_DEVICE_PROFILE");
    auto loaded = fromSetting(setting ? setting : "");
    if (loaded) {
      c.profile = loaded.value();
    } else {
      debugLog("device profile: " + loaded.error().description + "; using the standard phone");
      c.profile = standardPhone();
    }
  }
  return *c.profile;
}

void DeviceProfile::setCurrent(DeviceProfile profile) {
  auto& c = holder();
  std::lock_guard lock(c.mutex);
  c.profile = std::move(profile);
}

}  // namespace platform
