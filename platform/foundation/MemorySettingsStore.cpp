#include "platform/foundation/MemorySettingsStore.h"

#include <cctype>

namespace platform {
namespace {

bool textAsBool(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i >= text.size()) return false;
  const char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

}  // namespace

std::optional<std::string> MemorySettingsStore::stringForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (auto* b = std::get_if<bool>(&it->second)) return std::string(*b ? "1" : "0");
  return std::get<std::string>(it->second);
}

bool MemorySettingsStore::boolForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  return textAsBool(std::get<std::string>(it->second));
}

bool MemorySettingsStore::hasValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) > 0;
}

void MemorySettingsStore::setString(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
}

void MemorySettingsStore::setBool(const std::string& key, bool value) {
  std::lock_guard lock(mutex_);
  values_[key] = value;
}

void MemorySettingsStore::removeObjectForKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  values_.erase(key);
}

bool MemorySettingsStore::synchronize() {
  // One writer at a time, each with the values as they stand when it starts, so an older snapshot never
  // lands after a newer one.
  std::lock_guard writing(syncMutex_);
  std::map<std::string, Value> copy;
  {
    std::lock_guard lock(mutex_);
    ++synchronizeCount_;
    copy = values_;
  }
  return persist(copy);
}

bool MemorySettingsStore::persist(const std::map<std::string, Value>&) {
  return true;
}

std::map<std::string, MemorySettingsStore::Value> MemorySettingsStore::snapshot() const {
  std::lock_guard lock(mutex_);
  return values_;
}

size_t MemorySettingsStore::synchronizeCount() const {
  std::lock_guard lock(mutex_);
  return synchronizeCount_;
}

void MemorySettingsStore::replaceAll(std::map<std::string, Value> values) {
  std::lock_guard lock(mutex_);
  values_ = std::move(values);
}

}  // namespace platform
