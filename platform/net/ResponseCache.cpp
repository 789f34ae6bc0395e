/*
 * Stores JSON answers as text in a KeyValueStore, under a key built from the request. Each
 * operation gets the store through kv, which opens it on first use, and treats a missing store as
 * a miss or does nothing.
 */
#include "platform/net/ResponseCache.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Xdg.h"

namespace platform {

ResponseCache::ResponseCache(std::filesystem::path file) : file_(std::move(file)) {}

std::string ResponseCache::keyFor(const std::string& method, const std::string& url,
                                  const nlohmann::json& parameters) {
  // Object members dump in key order, so the key does not depend on the order they were set in.
  return method + " " + url + " " + parameters.dump();
}

KeyValueStore* ResponseCache::kv() {
  // Runs once even when several threads arrive together. A failed open is not tried again, so
  // store_ then stays null for this object's lifetime.
  std::call_once(opened_, [this] {
    auto opened = KeyValueStore::open(file_);
    if (opened) store_ = std::move(opened).value();
  });
  return store_.get();
}

std::optional<nlohmann::json> ResponseCache::cachedResponse(const std::string& key) {
  auto* store = kv();
  if (!store) return std::nullopt;
  auto text = store->objectForKey(key);
  if (!text) return std::nullopt;
  // With exceptions turned off, text that does not parse becomes a miss.
  auto parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

void ResponseCache::store(const std::string& key, const nlohmann::json& response) {
  if (auto* store = kv()) store->setObject(key, response.dump());
}

void ResponseCache::removeAll() {
  if (auto* store = kv()) store->removeAllObjects();
}

std::filesystem::path ResponseCache::defaultFile() {
  return xdgCacheHome() / kBundleIdentifier / "ResponseCache.sqlite";
}

}  // namespace platform
