#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// The application's settings store: text and Boolean values by key. Safe to call from any thread.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // A Boolean reads as "1" or "0".
  virtual std::optional<std::string> stringForKey(const std::string& key) const = 0;
  // A text reads as true when it starts with "Y", "y", "T", "t" or a digit 1 to 9 (after an optional sign
  // and zeros); a missing key reads as false.
  virtual bool boolForKey(const std::string& key) const = 0;
  virtual bool hasValue(const std::string& key) const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual void setBool(const std::string& key, bool value) = 0;
  virtual void removeObjectForKey(const std::string& key) = 0;
  // Writes what changed to lasting storage; false when that failed.
  virtual bool synchronize() = 0;

  // The process's standard store, installed at start-up (or by a test).
  static SettingsStore& standard();
  static void setStandard(std::shared_ptr<SettingsStore> store);
};

}  // namespace platform
