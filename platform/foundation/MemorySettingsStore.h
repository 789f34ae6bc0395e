#pragma once

#include <map>
#include <mutex>
#include <variant>

#include "platform/foundation/SettingsStore.h"

namespace platform {

// Settings kept in memory only; FileSettingsStore builds on it.
class MemorySettingsStore : public SettingsStore {
 public:
  using Value = std::variant<std::string, bool>;

  std::optional<std::string> stringForKey(const std::string& key) const override;
  bool boolForKey(const std::string& key) const override;
  bool hasValue(const std::string& key) const override;
  void setString(const std::string& key, const std::string& value) override;
  void setBool(const std::string& key, bool value) override;
  void removeObjectForKey(const std::string& key) override;
  bool synchronize() override;

  std::map<std::string, Value> snapshot() const;
  size_t synchronizeCount() const;

 protected:
  void replaceAll(std::map<std::string, Value> values);
  // Called by synchronize() with the values as they stand, outside the lock.
  virtual bool persist(const std::map<std::string, Value>& values);

 private:
  mutable std::mutex mutex_;
  std::mutex syncMutex_;
  std::map<std::string, Value> values_;
  size_t synchronizeCount_ = 0;
};

}  // namespace platform
