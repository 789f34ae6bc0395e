#include "platform/media/AudioPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/foundation/EventLoop.h"

using namespace std::chrono_literals;
using platform::media::AudioPlayer;

namespace {

struct RecordingDelegate : platform::media::AudioPlayerDelegate {
  void audioPlayerDidFinishPlaying(AudioPlayer& player, bool successfully) override {
    finished = successfully;
    loopsAtFinish = player.completedLoops();
  }
  void audioPlayerDecodeErrorDidOccur(AudioPlayer&, const platform::Error&) override { ++errors; }
  bool finished = false;
  int loopsAtFinish = -1;
  int errors = 0;
};

}  // namespace

class AudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without a clock the fake sink takes the two-second file as fast as it decodes, so loops are quick.
    setenv("QV_AUDIO_SINK", "fakesink sync=false", 1);
    loop.install();
    // A tick on the main queue, so runUntil looks at the players again while they play.
    tick = platform::DispatchQueue::main().repeating(5ms, 5ms, [] {});
  }
  void TearDown() override { tick.cancel(); }

  std::filesystem::path scratchFile(const std::string& name, const std::string& content) {
    auto dir = std::filesystem::temp_directory_path() / ("qv-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / name;
    std::ofstream(path) << content;
    scratch = dir;
    return path;
  }
  ~AudioPlayerTest() override {
    std::error_code ec;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
  }

  platform::EventLoop loop{platform::EventLoop::Clock::Real};
  platform::Timer tick;
  std::filesystem::path scratch;
  const std::filesystem::path bgm = std::filesystem::path(QV_RESOURCES_DIR) / "bgm.m4a";
};

TEST_F(AudioPlayerTest, LoopsForEverUntilStopped) {
  auto player = AudioPlayer::create(bgm);
  ASSERT_TRUE(player->prepareToPlay());
  player->setNumberOfLoops(-1);
  ASSERT_TRUE(player->play()) << player->lastError()->description;
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(loop.runUntil([&] { return player->completedLoops() >= 4; }, 20s));
  EXPECT_TRUE(player->isPlaying());
  player->stop();
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioPlayerTest, AFiniteLoopCountPlaysThatManyMoreTimesThenTellsTheDelegate) {
  auto player = AudioPlayer::create(bgm);
  auto delegate = std::make_shared<RecordingDelegate>();
  player->setDelegate(delegate);
  player->setNumberOfLoops(2);
  ASSERT_TRUE(player->play());
  ASSERT_TRUE(loop.runUntil([&] { return delegate->finished; }, 20s));
  EXPECT_EQ(delegate->loopsAtFinish, 3);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(delegate->errors, 0);

  // Finished, it plays again from the beginning: once more is one loop, not four.
  delegate->finished = false;
  player->setNumberOfLoops(0);
  ASSERT_TRUE(player->play());
  ASSERT_TRUE(loop.runUntil([&] { return delegate->finished; }, 20s));
  EXPECT_EQ(delegate->loopsAtFinish, 1);
}

TEST_F(AudioPlayerTest, StopEndsTheLoopWhileAnotherPlayerGoesOn) {
  auto stopped = AudioPlayer::create(bgm);
  stopped->setNumberOfLoops(-1);
  ASSERT_TRUE(stopped->play());
  ASSERT_TRUE(loop.runUntil([&] { return stopped->completedLoops() >= 1; }, 20s));
  stopped->stop();
  const int loopsAtStop = stopped->completedLoops();

  // The other player's loops show that time went by in which the stopped one would have looped too.
  auto other = AudioPlayer::create(bgm);
  other->setNumberOfLoops(-1);
  ASSERT_TRUE(other->play());
  ASSERT_TRUE(loop.runUntil([&] { return other->completedLoops() >= 5; }, 20s));
  EXPECT_EQ(stopped->completedLoops(), loopsAtStop);
  EXPECT_FALSE(stopped->isPlaying());

  // A stopped player starts again from the beginning: played once more, it has one loop behind it.
  auto delegate = std::make_shared<RecordingDelegate>();
  stopped->setDelegate(delegate);
  stopped->setNumberOfLoops(0);
  ASSERT_TRUE(stopped->play());
  ASSERT_TRUE(loop.runUntil([&] { return delegate->finished; }, 20s));
  EXPECT_EQ(delegate->loopsAtFinish, 1);
}

TEST_F(AudioPlayerTest, PlayReportsFailureForAMissingFileABadFileAndABadOutput) {
  struct Case {
    const char* what;
    std::optional<std::filesystem::path> file;
    const char* sink;
  };
  const Case cases[] = {
      {"no file given", std::nullopt, "fakesink sync=false"},
      {"file not there", std::filesystem::path(QV_RESOURCES_DIR) / "no-such.m4a", "fakesink sync=false"},
      {"not a sound file", scratchFile("text.m4a", "this is not a sound file\n"), "fakesink sync=false"},
      {"empty file", scratchFile("empty.m4a", ""), "fakesink sync=false"},
      {"output cannot be made", bgm, "no-such-audio-sink"},
  };
  for (const auto& c : cases) {
    setenv("QV_AUDIO_SINK", c.sink, 1);
    auto player = AudioPlayer::create(c.file);
    auto delegate = std::make_shared<RecordingDelegate>();
    player->setDelegate(delegate);
    player->setNumberOfLoops(-1);
    EXPECT_FALSE(player->prepareToPlay()) << c.what;
    EXPECT_FALSE(player->play()) << c.what;
    EXPECT_FALSE(player->isPlaying()) << c.what;
    ASSERT_TRUE(player->lastError().has_value()) << c.what;
    EXPECT_EQ(player->lastError()->domain, "AudioPlayer") << c.what;
    loop.drain();
    EXPECT_FALSE(delegate->finished) << c.what;
  }
}
