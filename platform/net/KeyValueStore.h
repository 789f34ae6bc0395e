#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

struct sqlite3;

namespace platform {

// A key-value store on disk in one SQLite file. Safe to call from any thread.
class KeyValueStore {
 public:
  // Opens the file, creating it and its directory when missing.
  static Result<std::unique_ptr<KeyValueStore>> open(const std::filesystem::path& file);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  std::optional<std::string> objectForKey(const std::string& key) const;
  Status setObject(const std::string& key, const std::string& value);
  Status removeObjectForKey(const std::string& key);
  Status removeAllObjects();

 private:
  explicit KeyValueStore(sqlite3* db) : db_(db) {}
  Status run(const char* sql, const std::string* first, const std::string* second);

  mutable std::mutex mutex_;
  sqlite3* db_;
};

inline constexpr const char* kKeyValueStoreErrorDomain = "KeyValueStore";

}  // namespace platform
