/*
 * Keeps string values in the secure store and treats the settings store as an older source that is
 * read and emptied but not written with new values. The methods share one service name, the bundle
 * identifier, and ask the secure store first. Changes, and the read that may move an old value,
 * run under one mutex. A failed secure-store call is logged with its key and error description,
 * without the value.
 */
#include "client/Config/QVSecureSettings.h"

#include <mutex>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/SettingsStore.h"

namespace {

const std::string& service() {
  return platform::Bundle::main().identifier();
}

void logFailure(const char* what, const std::string& key, const platform::Error& error) {
  platform::debugLog(std::string("secure store: cannot ") + what + " " + key + ": " + error.description);
}

// Held around every read-then-write and every write of the two keys, so that moving an old value over never
// lands on a value stored meanwhile.
std::mutex& writing() {
  static std::mutex mutex;
  return mutex;
}

// Takes a value out of the settings store once the secure store holds it.
void dropLegacyValue(const std::string& key) {
  auto& settings = platform::SettingsStore::standard();
  // With nothing to drop, the removal and the synchronize are both skipped.
  if (!settings.hasValue(key)) return;
  settings.removeObjectForKey(key);
  settings.synchronize();
}

}  // namespace

std::optional<std::string> QVSecureSettings::stringForKey(const std::string& key) {
  const std::lock_guard lock(writing());
  auto& secure = platform::SecureStore::standard();
  const auto stored = secure.read(service(), key);
  if (stored.ok() && stored.value()) return stored.value();
  if (!stored.ok()) logFailure("read", key, stored.error());

  auto legacy = platform::SettingsStore::standard().stringForKey(key);
  // A failed read does not show that the secure store is empty, so the old value is handed out but
  // not moved: storing it could overwrite a newer item.
  if (!legacy || !stored.ok()) return legacy;
  if (const auto moved = secure.store(service(), key, *legacy); moved.ok()) {
    dropLegacyValue(key);
  } else {
    logFailure("store", key, moved.error());
  }
  return legacy;
}

platform::Status QVSecureSettings::setString(const std::string& key, const std::string& value) {
  const std::lock_guard lock(writing());
  auto status = platform::SecureStore::standard().store(service(), key, value);
  if (!status.ok()) {
    logFailure("store", key, status.error());
    return status;
  }
  // Dropped only once the store has succeeded, so a failure above leaves the old value readable.
  dropLegacyValue(key);
  return status;
}

bool QVSecureSettings::hasValue(const std::string& key) {
  const auto stored = platform::SecureStore::standard().read(service(), key);
  if (stored.ok() && stored.value()) return true;
  if (!stored.ok()) logFailure("read", key, stored.error());
  return platform::SettingsStore::standard().hasValue(key);
}

void QVSecureSettings::removeObjectForKey(const std::string& key) {
  const std::lock_guard lock(writing());
  if (const auto status = platform::SecureStore::standard().remove(service(), key); !status.ok()) {
    logFailure("remove", key, status.error());
  }
  // An old value left here would be moved back into the secure store by a later stringForKey,
  // undoing the removal.
  platform::SettingsStore::standard().removeObjectForKey(key);
}
