/*
 * Checks what the application does when it leaves and re-enters the foreground. The system version
 * decides the path: newer systems play an audio loop through the delegate's player, while earlier
 * ones ask for a background task. The tests drive the shared Application, drain the loop so queued
 * work runs, and then look at the call record of the shared AudioSession, the number of running
 * background tasks and the captured log. The device has to be chosen before the background is
 * entered.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AppTestSupport.h"
#include "client/AppDelegate/BackgroundPlayer.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Log.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/Application.h"

using platform::media::AudioSession;

class BackgroundTest : public AppTest {
 protected:
  void SetUp() override {
    // Overwrites an earlier value and stays set for the rest of the process.
    setenv("QV_AUDIO_SINK", "fakesink", 1);
    AppTest::SetUp();
  }
  void useDevice(const std::string& systemVersion, const std::string& port) {
    auto profile = platform::DeviceProfile::standardPhone();
    profile.systemVersion = systemVersion;
    profile.audioOutputPort = port;
    platform::DeviceProfile::setCurrent(profile);
  }
  // Matches whole call texts, arguments included, among those recorded since the session's last
  // reset.
  size_t count(const std::string& call) {
    const auto calls = AudioSession::sharedInstance().calls();
    return std::count(calls.begin(), calls.end(), call);
  }
  platform::ui::Application& app = platform::ui::Application::shared();
};

TEST_F(BackgroundTest, TheLoopsCategoryFollowsTheRoute) {
  struct Case {
    std::string port;
    std::string category;
  };
  for (const auto& c : {Case{"Headphones", "setCategory(playAndRecord,37)"},
                        Case{"BluetoothA2DPOutput", "setCategory(playAndRecord,37)"},
                        Case{"Speaker", "setCategory(playAndRecord,9)"}}) {
    // Runs again for each case, so that every route starts from a newly launched application.
    SetUp();
    useDevice("15.0", c.port);
    launch();
    // Drops the calls made during launch, so that the count covers only entering the background.
    AudioSession::sharedInstance().reset();
    app.enterBackground();
    loop.drain();
    ASSERT_NE(delegate->player(), nullptr);
    EXPECT_EQ(count(c.category), 1u) << c.port;
    EXPECT_TRUE(AudioSession::sharedInstance().isActive());
    EXPECT_EQ(app.runningBackgroundTaskCount(), 0u);
    TearDown();
  }
}

TEST_F(BackgroundTest, TheForegroundStopsTheLoopAndTheNextBackgroundStartsItAgain) {
  useDevice("15.0", "Headphones");
  launch();
  platform::LogCapture log;
  app.enterBackground();
  loop.drain();
  const auto player = delegate->player();
  app.enterForeground();
  loop.drain();
  EXPECT_FALSE(AudioSession::sharedInstance().isActive());
  EXPECT_TRUE(log.contains("stop in play background success"));
  app.enterBackground();
  loop.drain();
  // The same player is used again, and the session was not reset in between, so its two
  // activations add up to 2.
  EXPECT_EQ(delegate->player(), player);
  EXPECT_EQ(count("setActive(true)"), 2u);
}

TEST_F(BackgroundTest, EnteringTheBackgroundTwiceStartsOneLoop) {
  useDevice("13.0", "Speaker");
  launch();
  // Calls the delegate directly instead of the application, so it is the client's own code that
  // has to keep the second call from starting another loop.
  delegate->didEnterBackground();
  delegate->didEnterBackground();
  loop.drain();
  EXPECT_EQ(count("setActive(true)"), 1u);
}

TEST_F(BackgroundTest, EarlierSystemsAskForBackgroundTimeInstead) {
  // 12.4 asks for a background task, while 13.0 in the test above already plays the loop.
  useDevice("12.4", "Headphones");
  launch();
  AudioSession::sharedInstance().reset();
  app.enterBackground();
  EXPECT_EQ(delegate->player(), nullptr);
  EXPECT_TRUE(AudioSession::sharedInstance().calls().empty());
  EXPECT_EQ(app.runningBackgroundTaskCount(), 1u);
  platform::LogCapture log;
  app.expireBackgroundTasks();
  EXPECT_TRUE(log.contains("BackgroundTask time gone"));
  EXPECT_EQ(app.runningBackgroundTaskCount(), 0u);
  app.enterForeground();  // no player: nothing to stop
  EXPECT_TRUE(AudioSession::sharedInstance().calls().empty());
}

TEST_F(BackgroundTest, AMissingLoopFileLeavesTheLoopSilentAndSaysSo) {
  useDevice("15.0", "Speaker");
  std::string pattern = (std::filesystem::temp_directory_path() / "qv-nobgm-XXXXXX").string();
  // mkdtemp writes the final name into the buffer it is given, so pattern must be a writable
  // string.
  const std::filesystem::path empty = mkdtemp(pattern.data());
  platform::Bundle::setMain(platform::Bundle(platform::kBundleIdentifier, "2.3.4", empty));
  launch();
  platform::LogCapture log;
  app.enterBackground();
  loop.drain();
  EXPECT_TRUE(log.contains("play failed,please turn on audio background mode"));
  std::filesystem::remove_all(empty);
}

TEST_F(BackgroundTest, StartBgTaskEndsItsTaskAndWritesTheTimeThatWasLeft) {
  struct Case {
    bool inBackground;
    double remaining;
    std::string line;
  };
  // Times are written with six decimals, so 4.5 becomes "4.500000".
  const std::vector<Case> cases = {
      {true, 4.5, "4.500000"},
      {true, 0, "0.000000"},
      // In the foreground the time is unlimited: the largest double, written out in full.
      {false, 0,
       "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863276687817"
       "1"
       "540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868"
       "508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184"
       "124858368.000000"},
  };
  useDevice("15.0", "Speaker");
  launch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    if (c.inBackground) app.enterBackground();
    app.setBackgroundTimeRemaining(c.remaining);
    delegate->startBgTask();
    EXPECT_EQ(app.runningBackgroundTaskCount(), 1u);
    // Captured only from here on, so the line has to come from the expiry and not from starting
    // the task.
    platform::LogCapture log;
    app.expireBackgroundTasks();
    EXPECT_EQ(app.runningBackgroundTaskCount(), 0u);
    EXPECT_TRUE(log.contains(c.line)) << log.text();
    app.enterForeground();
    loop.drain();
  }
}
