#include "client/Config/QVSecureSettings.h"

#include <gtest/gtest.h>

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
