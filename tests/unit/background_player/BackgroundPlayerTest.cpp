/*
 * Checks how the background player sets up the shared audio session before its loop plays, how
 * starts and stops pair up, and what happens when the loop cannot play. The session records its
 * calls as strings, so the tests can compare their order as well as the final state, while
 * failures and stops are read from the log. Session, device profile, main bundle and QV_AUDIO_SINK
 * belong to the whole process. A test therefore arranges them before startPlayer, and the fixture
 * puts its defaults in place again before the next one.
 */
#include "client/AppDelegate/BackgroundPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EventLoop.h"
#include "platform/foundation/Log.h"
#include "platform/media/AudioSession.h"

using platform::DeviceProfile;
using platform::media::AudioSession;

namespace {

// Looked for in the log as a substring. If the player's wording changed, the checks for its
// absence would pass without meaning anything, and just the checks that count it would notice.
constexpr const char* kPlayFailed = "play failed,please turn on audio background mode";
constexpr const char* kStopped = "stop in play background success";

// The search resumes one character after a hit, so overlapping matches count: "aa" is found twice
// in "aaa". An empty needle matches at each position and at the end, which gives 3 for "ab".
size_t countOf(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// Compares whole entries, unlike the overload for text, which also finds a needle inside a longer
// line.
size_t countOf(const std::vector<std::string>& calls, const std::string& call) {
  return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

struct RouteCase {
  // Becomes part of the gtest test name, so it has to be unique in the table and free of spaces
  // and punctuation.
  const char* name;
  const char* port;
  const char* systemVersion;
  // Empty when the category is left as it was.
  const char* categoryCall;
  // The state expected after the start. In a row without a category call it is what reset leaves
  // behind: SoloAmbient with options 0.
  AudioSession::Category category;
  unsigned options;
};

// gtest finds this overload through the argument's type when it prints a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* out) {
  *out << c.name;
}

// Builds on a new standard phone at each call, so nothing from an earlier route remains but the
// two values given here.
void useRoute(const std::string& port, const std::string& systemVersion) {
  auto profile = DeviceProfile::standardPhone();
  profile.audioOutputPort = port;
  profile.systemVersion = systemVersion;
  DeviceProfile::setCurrent(profile);
}

// Keeps the bundle's identifier and version and swaps just the resource folder, which lets a test
// take the loop's file away.
void useResources(const std::filesystem::path& dir) {
  platform::Bundle::setMain(
      platform::Bundle(platform::kBundleIdentifier, platform::kBundleShortVersion, dir));
}

}  // namespace

class BackgroundPlayerTest : public ::testing::Test {
 protected:
  // Overwrites the sink variable for each test, because the failure test ends with it naming an
  // output that does not exist.
  void SetUp() override {
    // A fake output at the file's own pace: no sound card, and the loop stays quiet while the test runs.
    setenv("QV_AUDIO_SINK", "fakesink sync=true", 1);
    loop.install();
    session.reset();
    useResources(QV_RESOURCES_DIR);
    DeviceProfile::setCurrent(DeviceProfile::standardPhone());
  }
  void TearDown() override {
    // The player goes first, and the drain then runs what its end has left in the loop. Just after
    // that is the session reset, so late calls do not show up in the next test's record.
    player.reset();
    loop.drain();
    session.reset();
    DeviceProfile::setCurrent(DeviceProfile::standardPhone());
  }

  // The player below is constructed before SetUp installs this loop and resets the session, so
  // whatever its construction did to the session is gone when a test starts.
  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  AudioSession& session = AudioSession::sharedInstance();
  std::shared_ptr<BackgroundPlayer> player = std::make_shared<BackgroundPlayer>();
  platform::LogCapture log;
};

class BackgroundPlayerRouteTest : public BackgroundPlayerTest,
                                  public ::testing::WithParamInterface<RouteCase> {};

TEST_P(BackgroundPlayerRouteTest, TheRouteAndTheSystemChooseTheCategoryAndTheLoopPlays) {
  const RouteCase& c = GetParam();
  useRoute(c.port, c.systemVersion);
  player->startPlayer();

  // The order matters: mode first, then the category if it changes, activation last. SpeakerOn15
  // therefore expects three calls and HeadphonesOn9 two.
  std::vector<std::string> expected{"setMode(default)"};
  // Looks at the first character, so "no call" has to be an empty string and not a null pointer.
  if (*c.categoryCall) expected.push_back(c.categoryCall);
  expected.push_back("setActive(true)");
  EXPECT_EQ(session.calls(), expected);
  EXPECT_EQ(session.category(), c.category);
  EXPECT_EQ(session.categoryOptions(), c.options);
  EXPECT_TRUE(session.isActive());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_FALSE(log.contains(kPlayFailed)) << log.text();
  player->stopPlayer();
  EXPECT_FALSE(player->isPlaying());
}

// The headset rows lie on both sides of system 10: 10.0 gets the category call, 9.3 and 8.4 do
// not. They also rule out comparing versions as text, where "9.3" would sort after "10". For the
// speaker the version makes no difference, as 15.0 and 9.0 both end with options 9.
INSTANTIATE_TEST_SUITE_P(
    Routes, BackgroundPlayerRouteTest,
    ::testing::Values(
        RouteCase{"HeadphonesOn15", "Headphones", "15.0", "setCategory(playAndRecord,37)",
                  AudioSession::Category::PlayAndRecord, 37},
        RouteCase{"BluetoothA2DPOn10", "BluetoothA2DPOutput", "10.0", "setCategory(playAndRecord,37)",
                  AudioSession::Category::PlayAndRecord, 37},
        RouteCase{"BluetoothLEOn13", "BluetoothLE", "13.1", "setCategory(playAndRecord,37)",
                  AudioSession::Category::PlayAndRecord, 37},
        RouteCase{"BluetoothHFPOn17", "BluetoothHFP", "17.0", "setCategory(playAndRecord,37)",
                  AudioSession::Category::PlayAndRecord, 37},
        // Before system 10 a headset leaves the category as it was.
        RouteCase{"HeadphonesOn9", "Headphones", "9.3", "", AudioSession::Category::SoloAmbient, 0},
        RouteCase{"BluetoothHFPOn8", "BluetoothHFP", "8.4", "", AudioSession::Category::SoloAmbient, 0},
        RouteCase{"SpeakerOn15", "Speaker", "15.0", "setCategory(playAndRecord,9)",
                  AudioSession::Category::PlayAndRecord, 9},
        RouteCase{"SpeakerOn9", "Speaker", "9.0", "setCategory(playAndRecord,9)",
                  AudioSession::Category::PlayAndRecord, 9},
        RouteCase{"OtherPortOn16", "CarAudio", "16.0", "setCategory(playAndRecord,9)",
                  AudioSession::Category::PlayAndRecord, 9},
        // A route without outputs is taken for the built-in speaker.
        RouteCase{"NoOutputOn15", "", "15.0", "setCategory(playAndRecord,9)",
                  AudioSession::Category::PlayAndRecord, 9}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(BackgroundPlayerTest, ASecondStartWhileTheLoopPlaysDoesNothing) {
  useRoute("Headphones", "15.0");
  player->startPlayer();
  // auto takes a copy here, so the second start cannot change the list it is compared with.
  const auto afterFirst = session.calls();
  // The route changes in between; a second loop would set the session up again for it.
  useRoute("Speaker", "15.0");
  player->startPlayer();
  EXPECT_EQ(session.calls(), afterFirst);
  // 37 belongs to the headphones; a session set up again for the speaker would show 9.
  EXPECT_EQ(session.categoryOptions(), 37u);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_FALSE(log.contains(kPlayFailed));
}

TEST_F(BackgroundPlayerTest, StopEndsTheLoopAndDeactivatesTheSessionOnceAndAStartAfterItPlaysAgain) {
  // A stop before the first start must leave no trace, neither a session call nor a log line.
  player->stopPlayer();
  EXPECT_TRUE(session.calls().empty());
  EXPECT_FALSE(log.contains(kStopped));

  player->startPlayer();
  player->stopPlayer();
  EXPECT_FALSE(session.isActive());
  EXPECT_EQ(session.calls().back(), "setActive(false)");
  EXPECT_EQ(countOf(log.text(), kStopped), 1u);
  // Nothing is left to end, so both counts stay at 1.
  player->stopPlayer();
  EXPECT_EQ(countOf(session.calls(), "setActive(false)"), 1u);
  EXPECT_EQ(countOf(log.text(), kStopped), 1u);

  // Back to the background: the loop starts anew.
  player->startPlayer();
  // The session has not been reset since the first start, so the activations of both starts are
  // counted.
  EXPECT_EQ(countOf(session.calls(), "setActive(true)"), 2u);
  EXPECT_TRUE(session.isActive());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_FALSE(log.contains(kPlayFailed));
  player->stopPlayer();
  EXPECT_EQ(countOf(log.text(), kStopped), 2u);
}

TEST_F(BackgroundPlayerTest, ALoopThatCannotPlayWritesTheFailureLineAndIsTriedAgainAtTheNextStart) {
  struct Case {
    const char* what;
    bool withFile;
    const char* sink;
  };
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto empty = std::filesystem::temp_directory_path() / ("qv-no-bgm-" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  // Each case breaks one thing and leaves the other intact: first the file is gone while the
  // output works, then the file is there and the output is not.
  for (const Case& c : {Case{"no bgm.m4a", false, "fakesink sync=true"},
                        Case{"no such output", true, "no-such-audio-sink"}}) {
    session.reset();
    useResources(c.withFile ? std::filesystem::path(QV_RESOURCES_DIR) : empty);
    setenv("QV_AUDIO_SINK", c.sink, 1);
    // A new capture per case starts its counts at zero, whereas the fixture's log would add the
    // cases up.
    platform::LogCapture failures;
    player->startPlayer();
    EXPECT_EQ(countOf(failures.text(), kPlayFailed), 1u) << c.what;
    EXPECT_FALSE(player->isPlaying()) << c.what;
    // The session stays as it was set up; only the loop is silent.
    EXPECT_TRUE(session.isActive()) << c.what;
    // After a failure the player does not count as playing, so this start goes through the whole
    // set-up again: a second failure line and a second activation.
    player->startPlayer();
    EXPECT_EQ(countOf(failures.text(), kPlayFailed), 2u) << c.what;
    EXPECT_EQ(countOf(session.calls(), "setActive(true)"), 2u) << c.what;
    // Nothing was playing, yet the stop deactivates the session and logs it. It is the start that
    // makes the difference here, since a stop without one does nothing.
    player->stopPlayer();
    EXPECT_FALSE(session.isActive()) << c.what;
    EXPECT_TRUE(failures.contains(kStopped)) << c.what;
  }
  std::filesystem::remove_all(empty);
}
