/*
 * Checks settings kept in a JSON file and the conversions between stored text and booleans.
 * Setters change a store's memory, synchronize writes it to the file, and a new store on the same
 * path reads it back, which stands for a restart. The fixture gives each test its own directory,
 * so files left there can be counted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/FileSettingsStore.h"
#include "platform/foundation/Log.h"

namespace fs = std::filesystem;
using platform::FileSettingsStore;

class FileSettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs apart; a directory left by an earlier run is cleared
    // first.
    dir = fs::temp_directory_path() / ("qv-settings-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // "sub" is not created here, so synchronize must make the parent directory itself.
    file = dir / "sub" / "settings.json";
  }
  void TearDown() override { fs::remove_all(dir); }
  // Files beside the settings file and its lock: temporary files a write left behind.
  std::vector<std::string> leftovers() const {
    std::vector<std::string> names;
    // Iterating a directory that does not exist throws, so call this after a write has created it.
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      const auto name = entry.path().filename().string();
      if (name != "settings.json" && name != "settings.json.lock") names.push_back(name);
    }
    return names;
  }
  fs::path dir, file;
};

TEST_F(FileSettingsStoreTest, ValuesSurviveARestartAfterSynchronize) {
  {
    FileSettingsStore store(file);
    store.setString("userName", "小明");
    store.setBool("userLoginStatus", true);
    store.setString("gone", "x");
    // Removed before the write, so the key must not reach the file.
    store.removeObjectForKey("gone");
    ASSERT_TRUE(store.synchronize());
  }
  FileSettingsStore again(file);
  EXPECT_EQ(again.stringForKey("userName"), "小明");
  EXPECT_TRUE(again.boolForKey("userLoginStatus"));
  EXPECT_FALSE(again.hasValue("gone"));
  EXPECT_TRUE(leftovers().empty());
}

TEST_F(FileSettingsStoreTest, DamagedFileIsReportedAndReadAsEmpty) {
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the cut-off text is on disk before
  // the store reads it.
  std::ofstream(file) << "{\"userName\": \"half";
  // Capturing starts before the store exists, so a message logged while loading is not missed.
  platform::LogCapture log;
  FileSettingsStore store(file);
  EXPECT_FALSE(store.hasValue("userName"));
  EXPECT_TRUE(log.contains("damaged"));
  // Damage must not block later writes: the next synchronize replaces the file.
  store.setString("k", "v");
  EXPECT_TRUE(store.synchronize());
  EXPECT_EQ(FileSettingsStore(file).stringForKey("k"), "v");
}

TEST_F(FileSettingsStoreTest, UnwritableDirectoryFailsSynchronizeAndKeepsValuesInMemory) {
  FileSettingsStore store(dir / "file-not-dir" / "settings.json");
  // A regular file stands where the directory should be, so creating the path fails whatever the
  // user's permissions.
  std::ofstream(dir / "file-not-dir") << "x";
  store.setString("k", "v");
  EXPECT_FALSE(store.synchronize());
  EXPECT_EQ(store.stringForKey("k"), "v");
}

// Two stores on one file stand for two processes of the same user: every version of the file a reader can
// see is whole, and what stays is the last write of one of them.
TEST_F(FileSettingsStoreTest, TwoWritersOfOneFileNeverLeaveATornFile) {
  constexpr int kWrites = 150;
  // 64 KiB makes each write long enough for a reader to catch it halfway if the file were written
  // in place.
  const std::string filler(64 * 1024, 'x');
  std::atomic<int> writersLeft{2};
  auto writer = [&](const std::string& name) {
    // Each thread has its own store, so the two meet only at the file.
    FileSettingsStore store(file);
    for (int i = 0; i < kWrites; ++i) {
      store.setString("writer", name);
      store.setString("filler", filler + name + std::to_string(i));
      EXPECT_TRUE(store.synchronize());
    }
    --writersLeft;
  };
  std::thread first(writer, "a");
  std::thread second(writer, "b");
  int reads = 0;
  int torn = 0;
  while (writersLeft > 0) {
    std::ifstream in(file, std::ios::binary);
    // Before the first write there is no file, which is not a torn read.
    if (!in) continue;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad text gives a discarded value. An empty file does so too and counts
    // as torn.
    const auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    ++reads;
    if (parsed.is_discarded() || !parsed.contains("writer")) ++torn;
  }
  first.join();
  second.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  FileSettingsStore after(file);
  const auto last = after.stringForKey("writer");
  ASSERT_TRUE(last == "a" || last == "b");
  // Both keys must come from the same final write: if "b" wrote last, the filler ends in "b149".
  EXPECT_EQ(after.stringForKey("filler"), filler + *last + std::to_string(kWrites - 1));
  EXPECT_TRUE(leftovers().empty());
}

TEST(MemorySettingsStore, BoolAndTextReadEachOther) {
  platform::MemorySettingsStore store;
  // Numbers count by value, so "007" and "-2" are true; a word that is neither a number nor a
  // known yes is false.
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
  // A boolean is kept as text, so false is a present "0", while a missing key also reads false but
  // has no value.
  EXPECT_EQ(store.stringForKey("b"), "0");
  EXPECT_TRUE(store.hasValue("b"));
  EXPECT_FALSE(store.boolForKey("missing"));
}
