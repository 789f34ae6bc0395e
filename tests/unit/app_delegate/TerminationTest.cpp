/*
 * Covers what the app clears when it is told to terminate: the stored web data and the
 * userLoginCookie setting, while userName stays. The fixture launches the app, answers its
 * requests and plants two web records and both settings, so there is something to lose. The tests
 * then compare the data store, the settings and the loop's clock after a removal that finishes,
 * one that is held back, and a system 9 run that deletes a folder on disk instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "AppTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Application.h"
#include "platform/web/WebsiteDataStore.h"

using namespace std::chrono_literals;
using platform::web::HeadlessWebsiteDataStore;

class TerminationTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    launch();
    answerAll([](const SentRequest&) { return platform::ScriptedReply::body(versionAnswer(false)); });
    const auto now = std::chrono::system_clock::now();
    dataStore->addRecord({"WKWebsiteDataTypeCookies", "127.0.0.1", now});
    dataStore->addRecord({"WKWebsiteDataTypeLocalStorage", "127.0.0.1", now});
    settings->setString("userLoginCookie", "1");
    settings->setString("userName", "alice");
  }
};

TEST_F(TerminationTest, AllWebDataAndTheLoginMarkerAreGoneWhenTerminateReturns) {
  // Read from the loop and not from the system clock, so the difference is the time terminate
  // spent waiting.
  const auto before = loop.now();
  platform::ui::Application::shared().terminate();
  EXPECT_TRUE(dataStore->records().empty());
  ASSERT_EQ(dataStore->removals().size(), 1u);
  EXPECT_EQ(dataStore->removals()[0].types, platform::web::WebsiteDataStore::allWebsiteDataTypes());
  // The lower bound is a value-initialised Date, so the removal is not limited to recent records.
  EXPECT_EQ(dataStore->removals()[0].modifiedSince, platform::web::WebsiteDataStore::Date{});
  EXPECT_FALSE(settings->hasValue("userLoginCookie"));
  EXPECT_EQ(settings->stringForKey("userName"), "alice");
  // The wait ends with the removal, not at its limit.
  EXPECT_EQ(loop.now(), before);
}

TEST_F(TerminationTest, ARemovalThatDoesNotFinishIsWaitedForOneSecondAtMost) {
  // A held removal never reports back, which leaves the time limit as the way out of the wait.
  dataStore->setHoldsRemovals(true);
  const auto before = loop.now();
  platform::LogCapture log;
  platform::ui::Application::shared().terminate();
  // An equality, not an upper bound: giving up before the full second would fail as well.
  EXPECT_EQ(loop.now() - before, std::chrono::nanoseconds(1s));
  EXPECT_EQ(dataStore->heldRemovalCount(), 1u);
  EXPECT_FALSE(settings->hasValue("userLoginCookie"));
  EXPECT_TRUE(log.contains("did not finish"));
}

TEST_F(TerminationTest, OnSystemsUpToNineTheCookieFolderIsDeletedInstead) {
  // mkdtemp writes the final name over the six X characters, so it needs a writable buffer and not
  // a literal.
  std::string pattern = (std::filesystem::temp_directory_path() / "qv-data-XXXXXX").string();
  const std::filesystem::path dataHome = mkdtemp(pattern.data());
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  const auto cookies = dataHome / platform::kBundleIdentifier / "Cookies";
  std::filesystem::create_directories(cookies);
  std::ofstream(cookies / "Cookies.binarycookies") << "x";
  // The app is already launched, so the branch has to follow the version in force when terminate
  // runs.
  auto profile = platform::DeviceProfile::standardPhone();
  profile.systemVersion = "9.0";
  platform::DeviceProfile::setCurrent(profile);

  platform::ui::Application::shared().terminate();
  // EXPECT and not ASSERT, so that a mismatch still reaches the clean-up at the end.
  EXPECT_FALSE(std::filesystem::exists(cookies));
  EXPECT_TRUE(dataStore->removals().empty());
  EXPECT_FALSE(settings->hasValue("userLoginCookie"));
  unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(dataHome);
}
