#include "client/Config/QVSecureSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "client/Config/QVConst.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MemorySecureStore.h"
#include "platform/foundation/MemorySettingsStore.h"

namespace {

class QVSecureSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SecureStore::setStandard(secure);
    platform::SettingsStore::setStandard(settings);
  }
  void TearDown() override {
    platform::SecureStore::setStandard(nullptr);
    platform::SettingsStore::setStandard(nullptr);
  }
  std::optional<std::string> item(const std::string& key) {
    return secure->read(platform::Bundle::main().identifier(), key).value();
  }
  std::shared_ptr<platform::MemorySecureStore> secure = std::make_shared<platform::MemorySecureStore>();
  std::shared_ptr<platform::MemorySettingsStore> settings = std::make_shared<platform::MemorySettingsStore>();
};

TEST_F(QVSecureSettingsTest, StoresUnderTheBundleIdentifierAndNeverInSettings) {
  ASSERT_TRUE(QVSecureSettings::setString(kUserPsw, "密码 secret"));
  EXPECT_EQ(item(kUserPsw), "密码 secret");
  EXPECT_FALSE(settings->hasValue(kUserPsw));
  EXPECT_EQ(QVSecureSettings::stringForKey(kUserPsw), "密码 secret");
  EXPECT_TRUE(QVSecureSettings::hasValue(kUserPsw));
  EXPECT_FALSE(QVSecureSettings::hasValue(kUshareToken));
  EXPECT_EQ(QVSecureSettings::stringForKey(kUshareToken), std::nullopt);
}

TEST_F(QVSecureSettingsTest, AnOldSettingsValueMovesIntoTheSecureStoreOnRead) {
  settings->setString(kUserPsw, "old-secret");
  EXPECT_TRUE(QVSecureSettings::hasValue(kUserPsw));
  EXPECT_EQ(QVSecureSettings::stringForKey(kUserPsw), "old-secret");
  EXPECT_EQ(item(kUserPsw), "old-secret");
  EXPECT_FALSE(settings->hasValue(kUserPsw));
  EXPECT_EQ(QVSecureSettings::stringForKey(kUserPsw), "old-secret");
}

// A keyring that can be read but refuses new items.
class ReadOnlySecureStore final : public platform::SecureStore {
 public:
  platform::Result<std::optional<std::string>> read(const std::string&, const std::string&) override {
    return std::optional<std::string>();
  }
  platform::Status store(const std::string&, const std::string&, const std::string&) override {
    return platform::Error::make(platform::kSecureStoreErrorDomain, 1, "keyring is read-only");
  }
  platform::Status remove(const std::string&, const std::string&) override { return platform::okStatus(); }
};

TEST_F(QVSecureSettingsTest, AFailedMoveKeepsTheOldValueWhereItWasAndLogsNoValue) {
  platform::SecureStore::setStandard(std::make_shared<ReadOnlySecureStore>());
  settings->setString(kUshareToken, "old-token");
  platform::LogCapture log;
  EXPECT_EQ(QVSecureSettings::stringForKey(kUshareToken), "old-token");
  EXPECT_EQ(settings->stringForKey(kUshareToken), "old-token");
  EXPECT_TRUE(log.contains(kUshareToken));
  EXPECT_FALSE(log.contains("old-token"));
}

TEST_F(QVSecureSettingsTest, AFailedReadStillFindsAnOldValueButDoesNotMoveIt) {
  settings->setString(kUserPsw, "old-secret");
  secure->failNextOperations(1);
  EXPECT_EQ(QVSecureSettings::stringForKey(kUserPsw), "old-secret");
  EXPECT_EQ(secure->itemCount(), 0u);
  EXPECT_TRUE(settings->hasValue(kUserPsw));
}

TEST_F(QVSecureSettingsTest, AFailedStoreIsReportedAndWritesNothingElsewhere) {
  platform::LogCapture log;
  secure->failNextOperations(1);
  const auto status = QVSecureSettings::setString(kUserPsw, "never-in-clear");
  EXPECT_FALSE(status);
  EXPECT_FALSE(settings->hasValue(kUserPsw));
  EXPECT_EQ(secure->itemCount(), 0u);
  EXPECT_TRUE(log.contains(kUserPsw));
  EXPECT_FALSE(log.contains("never-in-clear"));
}

// A slow keyring: its first store waits until the test lets it go.
class SlowSecureStore final : public platform::SecureStore {
 public:
  platform::Result<std::optional<std::string>> read(const std::string& s, const std::string& a) override {
    return items_.read(s, a);
  }
  platform::Status store(const std::string& s, const std::string& a, const std::string& value) override {
    std::unique_lock lock(mutex_);
    if (!held_) {
      held_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_; });
    }
    lock.unlock();
    return items_.store(s, a, value);
  }
  platform::Status remove(const std::string& s, const std::string& a) override { return items_.remove(s, a); }

  void waitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  platform::MemorySecureStore items_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
};

TEST_F(QVSecureSettingsTest, MovingAnOldValueNeverOverwritesAValueStoredMeanwhile) {
  auto slow = std::make_shared<SlowSecureStore>();
  platform::SecureStore::setStandard(slow);
  settings->setString(kUserPsw, "old-secret");
  // The launch reads the password and starts moving the old value over...
  std::thread launch([] { QVSecureSettings::stringForKey(kUserPsw); });
  slow->waitUntilHeld();
  // ...while a login stores the new one. It waits for the move, or the move would land after it; a
  // login that overtakes the move finishes at once.
  std::mutex mutex;
  std::condition_variable done;
  bool stored = false;
  std::thread login([&] {
    EXPECT_TRUE(QVSecureSettings::setString(kUserPsw, "new-secret"));
    std::lock_guard lock(mutex);
    stored = true;
    done.notify_all();
  });
  {
    std::unique_lock lock(mutex);
    done.wait_for(lock, std::chrono::milliseconds(100), [&] { return stored; });
  }
  slow->release();
  launch.join();
  login.join();
  EXPECT_EQ(QVSecureSettings::stringForKey(kUserPsw), "new-secret");
  EXPECT_FALSE(settings->hasValue(kUserPsw));
}

TEST_F(QVSecureSettingsTest, RemoveTakesBothAwayAndOtherKeysStay) {
  ASSERT_TRUE(QVSecureSettings::setString(kUserPsw, "p"));
  settings->setString(kUserPsw, "left-over");
  ASSERT_TRUE(QVSecureSettings::setString(kUshareToken, "t"));
  QVSecureSettings::removeObjectForKey(kUserPsw);
  EXPECT_FALSE(QVSecureSettings::hasValue(kUserPsw));
  EXPECT_FALSE(settings->hasValue(kUserPsw));
  EXPECT_EQ(QVSecureSettings::stringForKey(kUshareToken), "t");
}

}  // namespace
