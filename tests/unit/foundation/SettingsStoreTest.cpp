#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/FileSettingsStore.h"
#include "platform/foundation/Log.h"

namespace fs = std::filesystem;
using platform::FileSettingsStore;

class FileSettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("qv-settings-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "sub" / "settings.json";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir, file;
};

TEST_F(FileSettingsStoreTest, ValuesSurviveARestartAfterSynchronize) {
  {
    FileSettingsStore store(file);
    store.setString("userName", "小明");
    store.setBool("userLoginStatus", true);
    store.setString("gone", "x");
    store.removeObjectForKey("gone");
    ASSERT_TRUE(store.synchronize());
  }
  FileSettingsStore again(file);
  EXPECT_EQ(again.stringForKey("userName"), "小明");
  EXPECT_TRUE(again.boolForKey("userLoginStatus"));
  EXPECT_FALSE(again.hasValue("gone"));
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(FileSettingsStoreTest, DamagedFileIsReportedAndReadAsEmpty) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "{\"userName\": \"half";
  platform::LogCapture log;
  FileSettingsStore store(file);
  EXPECT_FALSE(store.hasValue("userName"));
  EXPECT_TRUE(log.contains("damaged"));
  store.setString("k", "v");
  EXPECT_TRUE(store.synchronize());
  EXPECT_EQ(FileSettingsStore(file).stringForKey("k"), "v");
}

TEST_F(FileSettingsStoreTest, UnwritableDirectoryFailsSynchronizeAndKeepsValuesInMemory) {
  FileSettingsStore store(dir / "file-not-dir" / "settings.json");
  std::ofstream(dir / "file-not-dir") << "x";
  store.setString("k", "v");
  EXPECT_FALSE(store.synchronize());
  EXPECT_EQ(store.stringForKey("k"), "v");
}

TEST(MemorySettingsStore, BoolAndTextReadEachOther) {
  platform::MemorySettingsStore store;
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {{"1", true}, {"YES", true}, {"true", true}, {"0", false},  {"no", false},
               {"", false}, {"007", true}, {"-2", true},   {"abc", false}};
  for (const auto& c : cases) {
    store.setString("k", c.text);
    EXPECT_EQ(store.boolForKey("k"), c.expected) << c.text;
  }
  store.setBool("b", false);
  EXPECT_EQ(store.stringForKey("b"), "0");
  EXPECT_TRUE(store.hasValue("b"));
  EXPECT_FALSE(store.boolForKey("missing"));
}
