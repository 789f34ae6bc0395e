/*
 * Checks that the channel number is taken from the name of an entry in the bundle's qvChannel
 * folder and reaches the portal with the requests. The fixture points the main bundle at a
 * temporary folder, touch() puts empty files there, and the tests either ask the delegate directly
 * or launch the application and decode what it sent.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AppTestSupport.h"
#include "client/Class/Login/M/VNKConfigurationModel.h"
#include "platform/foundation/Bundle.h"

namespace fs = std::filesystem;

class ChannelTest : public AppTest {
 protected:
  void SetUp() override {
    // The base installs its own bundle, so the temporary one must be set after it.
    AppTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "qv-channel-XXXXXX").string();
    resources = mkdtemp(pattern.data());
    platform::Bundle::setMain(platform::Bundle(platform::kBundleIdentifier, "2.3.4", resources));
  }
  void TearDown() override {
    // Work still queued may use the resources, so the base drains before the folder is removed.
    AppTest::TearDown();
    std::error_code ignored;
    fs::remove_all(resources, ignored);
  }
  void touch(const std::string& relative) {
    const auto file = resources / "qvChannel" / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "";
  }
  fs::path resources;
};

TEST_F(ChannelTest, TheChannelComesFromTheFolderEntryNames) {
  struct Case {
    std::vector<std::string> files;
    std::string channel;
  };
  // Eight characters, the length of "channel_", are cut: "channel_1024" leaves "1024", and
  // "sub/channel_9" loses "sub/chan".
  const std::vector<Case> cases = {
      {{}, "1"},
      {{"channel_1024"}, "1024"},
      {{"channel_7.txt"}, "7.txt"},
      {{"readme.txt"}, "1"},
      {{"channel_1", "channel_2"}, "2"},
      // The prefix's length is cut from the front of the whole path, wherever the match lies.
      {{"sub/channel_9"}, "nel_9"},
  };
  // One delegate serves all the cases, so the folder has to be read anew at each call.
  AppDelegate delegate;
  for (const auto& c : cases) {
    fs::remove_all(resources / "qvChannel");
    if (!c.files.empty()) {
      for (const auto& f : c.files) touch(f);
    }
    EXPECT_EQ(delegate.qv_getChannleID(), c.channel) << (c.files.empty() ? "" : c.files.front());
  }
}

TEST_F(ChannelTest, WithoutTheFolderTheChannelIsOne) {
  std::ofstream(resources / "channel_5") << "";
  EXPECT_EQ(AppDelegate().qv_getChannleID(), "1");
}

TEST_F(ChannelTest, EveryRequestCarriesTheChannel) {
  // Must be there before launch(), because the first request already carries the channel.
  touch("channel_42");
  launch();
  answerAll([](const SentRequest&) { return platform::ScriptedReply::body(versionAnswer(false)); });
  // Makes sure the loop below has requests to look at.
  ASSERT_EQ(sentActions().size(), 2u);
  for (const auto& request : transport->requests()) {
    if (const auto sent = decodeRequest(request)) {
      EXPECT_EQ(sent->fields["gameInfo"]["channelId"], "42");
      EXPECT_EQ(sent->fields["gameInfo"]["gameId"], "1");
    }
  }
}
