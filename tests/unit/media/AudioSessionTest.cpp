#include "platform/media/AudioSession.h"

#include <gtest/gtest.h>

#include "platform/foundation/DeviceProfile.h"

using platform::DeviceProfile;
using platform::media::AudioSession;

class AudioSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { session.reset(); }
  void TearDown() override {
    session.reset();
    DeviceProfile::setCurrent(DeviceProfile::standardPhone());
  }
  AudioSession& session = AudioSession::sharedInstance();
};

TEST_F(AudioSessionTest, StartsAsTheLaunchStateAndRecordsEveryCallInOrder) {
  EXPECT_EQ(session.mode(), AudioSession::Mode::Default);
  EXPECT_EQ(session.category(), AudioSession::Category::SoloAmbient);
  EXPECT_EQ(session.categoryOptions(), 0u);
  EXPECT_FALSE(session.isActive());

  using namespace platform::media;
  EXPECT_TRUE(session.setMode(AudioSession::Mode::Default));
  EXPECT_TRUE(session.setCategory(AudioSession::Category::PlayAndRecord,
                                  kAllowBluetoothA2DP | kAllowBluetooth | kMixWithOthers));
  EXPECT_TRUE(session.setActive(true));
  EXPECT_EQ(session.category(), AudioSession::Category::PlayAndRecord);
  EXPECT_EQ(session.categoryOptions(), 37u);
  EXPECT_TRUE(session.isActive());
  EXPECT_TRUE(session.setCategory(AudioSession::Category::PlayAndRecord, kDefaultToSpeaker | kMixWithOthers));
  EXPECT_EQ(session.categoryOptions(), 9u);
  EXPECT_TRUE(session.setActive(false));
  EXPECT_FALSE(session.isActive());
  EXPECT_EQ(session.calls(),
            (std::vector<std::string>{"setMode(default)", "setCategory(playAndRecord,37)", "setActive(true)",
                                      "setCategory(playAndRecord,9)", "setActive(false)"}));
}

TEST_F(AudioSessionTest, OptionsThatDoNotFitTheCategoryAreRefusedAndChangeNothing) {
  ASSERT_TRUE(session.setCategory(AudioSession::Category::PlayAndRecord, 9));
  // The solo-ambient category takes no options; bit 2 is none of the known ones.
  EXPECT_FALSE(session.setCategory(AudioSession::Category::SoloAmbient, platform::media::kDefaultToSpeaker));
  EXPECT_FALSE(session.setCategory(AudioSession::Category::PlayAndRecord, 2));
  EXPECT_EQ(session.category(), AudioSession::Category::PlayAndRecord);
  EXPECT_EQ(session.categoryOptions(), 9u);
  EXPECT_TRUE(session.setCategory(AudioSession::Category::SoloAmbient, 0));
  EXPECT_EQ(session.category(), AudioSession::Category::SoloAmbient);
}

TEST_F(AudioSessionTest, TheRouteIsTheDeviceProfilesOutputPort) {
  for (const std::string port :
       {"Speaker", "Headphones", "BluetoothA2DPOutput", "BluetoothLE", "BluetoothHFP"}) {
    auto profile = DeviceProfile::standardPhone();
    profile.audioOutputPort = port;
    DeviceProfile::setCurrent(profile);
    auto route = session.currentRoute();
    ASSERT_EQ(route.outputs.size(), 1u) << port;
    EXPECT_EQ(route.outputs[0].portType, port);
  }
  EXPECT_EQ(DeviceProfile::standardPhone().audioOutputPort, platform::media::kPortBuiltInSpeaker);
  auto silent = DeviceProfile::standardPhone();
  silent.audioOutputPort = "";
  DeviceProfile::setCurrent(silent);
  EXPECT_TRUE(session.currentRoute().outputs.empty());
}
