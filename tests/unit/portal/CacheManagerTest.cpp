/*
 * Checks how the client clears its web cache, using real files in a temporary data directory and a
 * data store that records what it is asked to remove. The system version in the device profile
 * decides which of the two is expected to change: the folders before 9, the data store from 9 on.
 * A test sets the version, calls the manager, then compares the folders that survive with a list.
 * The default data store, the device profile and XDG_DATA_HOME are process-wide, so SetUp and
 * TearDown bracket them for each test.
 */
#include "client/Expand/Tool/QVCacheManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EventLoop.h"
#include "platform/web/HeadlessWebsiteDataStore.h"

namespace fs = std::filesystem;

namespace {

// A data directory of its own holding the client's web folders, another application's and a file that is
// no web data.
class CacheManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.install();
    platform::web::WebsiteDataStore::setDefaultDataStore(dataStore);
    std::string pattern = (fs::temp_directory_path() / "qv-cache-XXXXXX").string();
    // mkdtemp writes the final name into the buffer it is given, so the pattern has to be a
    // modifiable string and not a literal.
    dataHome = mkdtemp(pattern.data());
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    makeFolders();
  }
  // Can be called again on a half-emptied tree: existing folders are accepted and the marker files
  // are rewritten. Each folder gets a file named "data", which is what remaining() searches for.
  void makeFolders() const {
    const std::string id = platform::kBundleIdentifier;
    for (const std::string& folder :
         std::vector<std::string>{id + "/Cookies", id + "/Caches/" + id + "/WebKit", id + "/WebKit",
                                  id + "/Caches/" + id + "/fsCachedData", id + "/Documents",
                                  "com.other.app/WebKit", "com.other.app/Cookies"}) {
      fs::create_directories(dataHome / folder);
      std::ofstream(dataHome / folder / "data") << "x";
    }
  }
  void TearDown() override {
    platform::web::WebsiteDataStore::setDefaultDataStore(nullptr);
    platform::DeviceProfile::setCurrent(platform::DeviceProfile::standardPhone());
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(dataHome);
  }
  static void useSystem(const std::string& version) {
    auto profile = platform::DeviceProfile::standardPhone();
    profile.systemVersion = version;
    platform::DeviceProfile::setCurrent(profile);
  }
  // The folders (relative to the data directory) still there, of those made in SetUp.
  std::vector<std::string> remaining() const {
    // A folder counts only while its "data" file exists, so an empty folder left behind is not
    // reported. Directory iteration has no fixed order, hence the sort; expected lists must be
    // written in sorted order too.
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(dataHome)) {
      if (entry.path().filename() == "data")
        out.push_back(fs::relative(entry.path().parent_path(), dataHome));
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  std::shared_ptr<platform::web::HeadlessWebsiteDataStore> dataStore =
      std::make_shared<platform::web::HeadlessWebsiteDataStore>();
  fs::path dataHome;
};

TEST_F(CacheManagerTest, BeforeNineTheClientsWebFoldersGoTheCookiesOnlyWhenAsked) {
  const std::string id = platform::kBundleIdentifier;
  struct Case {
    bool includeCookie;
    std::vector<std::string> remaining;
  };
  const std::vector<Case> cases = {
      {false, {"com.other.app/Cookies", "com.other.app/WebKit", id + "/Cookies", id + "/Documents"}},
      {true, {"com.other.app/Cookies", "com.other.app/WebKit", id + "/Documents"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.includeCookie);
    // The previous case has deleted folders, so the full set is put back before each one.
    makeFolders();
    useSystem("8.4");
    bool completed = false;
    QVCacheManager::deleteWebCacheIncludeCookie(c.includeCookie, [&] { completed = true; });
    // The folders are already gone when the call returns, while the completion waits for the event
    // loop. The two checks before drain() hold that order in place.
    EXPECT_EQ(remaining(), c.remaining);
    EXPECT_FALSE(completed);
    loop.drain();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(dataStore->removals().empty());
  }
}

TEST_F(CacheManagerTest, MissingFoldersArePassedOver) {
  useSystem("8.0");
  fs::remove_all(dataHome / platform::kBundleIdentifier / "WebKit");
  fs::remove_all(dataHome / platform::kBundleIdentifier / "Cookies");
  QVCacheManager::deleteWebCacheIncludeCookie(true);
  EXPECT_EQ(remaining(), (std::vector<std::string>{"com.other.app/Cookies", "com.other.app/WebKit",
                                                   std::string(platform::kBundleIdentifier) + "/Documents"}));
}

TEST_F(CacheManagerTest, AnIdentifierThatIsNoPlainNameDeletesNothing) {
  useSystem("8.4");
  // Read before the main bundle is replaced, so that the substitutes and the restored bundle keep
  // the same resources.
  const auto resources = platform::Bundle::main().resourcesPath();
  const auto before = remaining();
  // The identifier becomes part of the folder paths, so one containing ".." could lead outside the
  // client's own folder.
  for (const char* identifier : {"../com.other.app", "..", ""}) {
    platform::Bundle::setMain(platform::Bundle(identifier, "1.0", resources));
    QVCacheManager::deleteWebCacheIncludeCookie(true);
    EXPECT_EQ(remaining(), before) << identifier;
  }
  // TearDown does not restore the main bundle, so it is done here. The EXPECT above does not end
  // the test on failure, so this line is still reached.
  platform::Bundle::setMain(platform::Bundle(platform::kBundleIdentifier, "1.0", resources));
}

TEST_F(CacheManagerTest, FromNineTheWebsiteDataStoreRemovesAndTheFoldersStay) {
  useSystem("9.0");
  const auto before = remaining();
  bool completed = false;
  QVCacheManager::deleteWebCacheIncludeCookie(false, [&] { completed = true; });
  loop.drain();
  EXPECT_TRUE(completed);
  ASSERT_EQ(dataStore->removals().size(), 1u);
  // Without cookies the request names seven data types; the next check makes sure that cookies are
  // not among them.
  EXPECT_EQ(dataStore->removals()[0].types.size(), 7u);
  EXPECT_FALSE(dataStore->removals()[0].types.contains(platform::web::WKWebsiteDataTypeCookies));
  EXPECT_EQ(remaining(), before);
}

}  // namespace
