#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/KeyValueStore.h"

namespace platform {

// Answers of earlier requests, by request, in a key-value store on disk. The store is opened at first use;
// when it cannot be opened the cache stays empty.
class ResponseCache {
 public:
  explicit ResponseCache(std::filesystem::path file);

  // The same method, address and parameters give the same key.
  static std::string keyFor(const std::string& method, const std::string& url,
                            const nlohmann::json& parameters);

  std::optional<nlohmann::json> cachedResponse(const std::string& key);
  void store(const std::string& key, const nlohmann::json& response);
  void removeAll();

  // Under the user's cache directory.
  static std::filesystem::path defaultFile();

 private:
  KeyValueStore* kv();

  const std::filesystem::path file_;
  std::once_flag opened_;
  std::unique_ptr<KeyValueStore> store_;
};

}  // namespace platform
