#include "platform/net/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/net/ResponseCache.h"

namespace fs = std::filesystem;
using platform::KeyValueStore;
using platform::ResponseCache;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(QV_BINARY_DIR) / "test-tmp" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(KeyValueStoreTest, StoresReplacesAndRemovesValuesThatSurviveReopening) {
  {
    auto store = KeyValueStore::open(dir / "sub" / "kv.sqlite");
    ASSERT_TRUE(store);
    auto& kv = *store.value();
    EXPECT_FALSE(kv.objectForKey("a"));
    ASSERT_TRUE(kv.setObject("a", "1"));
    ASSERT_TRUE(kv.setObject("a", "2"));
    ASSERT_TRUE(kv.setObject("b", std::string("x\0y", 3)));
    ASSERT_TRUE(kv.setObject("empty", ""));
  }
  auto store = KeyValueStore::open(dir / "sub" / "kv.sqlite");
  ASSERT_TRUE(store);
  auto& kv = *store.value();
  EXPECT_EQ(kv.objectForKey("a"), "2");
  EXPECT_EQ(kv.objectForKey("b"), std::string("x\0y", 3));
  EXPECT_EQ(kv.objectForKey("empty"), "");
  ASSERT_TRUE(kv.removeObjectForKey("a"));
  EXPECT_FALSE(kv.objectForKey("a"));
  ASSERT_TRUE(kv.removeAllObjects());
  EXPECT_FALSE(kv.objectForKey("b"));
}

TEST_F(KeyValueStoreTest, KeysThatLookLikeSqlAreOnlyKeys) {
  auto store = KeyValueStore::open(dir / "kv.sqlite");
  ASSERT_TRUE(store);
  auto& kv = *store.value();
  const std::string hostile = "x'); DELETE FROM kv; --";
  ASSERT_TRUE(kv.setObject("keep", "1"));
  ASSERT_TRUE(kv.setObject(hostile, "2"));
  EXPECT_EQ(kv.objectForKey(hostile), "2");
  ASSERT_TRUE(kv.removeObjectForKey(hostile));
  EXPECT_EQ(kv.objectForKey("keep"), "1");
}

TEST_F(KeyValueStoreTest, OpeningWhereNoFileCanBeMadeFails) {
  fs::create_directories(dir);
  std::ofstream(dir / "plain-file") << "x";
  auto store = KeyValueStore::open(dir / "plain-file" / "kv.sqlite");
  EXPECT_FALSE(store);
  EXPECT_EQ(store.error().domain, platform::kKeyValueStoreErrorDomain);
}

TEST_F(KeyValueStoreTest, ResponseCacheKeysIgnoreParameterOrderAndKeepAnswers) {
  ResponseCache cache(dir / "cache.sqlite");
  nlohmann::json first = {{"b", "2"}, {"a", "1"}};
  nlohmann::json second = {{"a", "1"}, {"b", "2"}};
  const auto key = ResponseCache::keyFor("GET", "http://h/api.php", first);
  EXPECT_EQ(key, ResponseCache::keyFor("GET", "http://h/api.php", second));
  EXPECT_NE(key, ResponseCache::keyFor("POST", "http://h/api.php", second));
  EXPECT_FALSE(cache.cachedResponse(key));
  cache.store(key, {{"status", "success"}});
  EXPECT_EQ(cache.cachedResponse(key), (nlohmann::json{{"status", "success"}}));
  cache.removeAll();
  EXPECT_FALSE(cache.cachedResponse(key));
}
