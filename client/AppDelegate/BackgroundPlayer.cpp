#include "client/AppDelegate/BackgroundPlayer.h"

#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Log.h"
#include "platform/media/AudioSession.h"

using platform::media::AudioSession;

namespace {

bool isHeadsetPort(const std::string& port) {
  return port == platform::media::kPortHeadphones || port == platform::media::kPortBluetoothA2DP ||
         port == platform::media::kPortBluetoothLE || port == platform::media::kPortBluetoothHFP;
}

}  // namespace

void BackgroundPlayer::startPlayer() {
  if (audioPlayer_ && audioPlayer_->isPlaying()) return;

  // The session's answers are not looked at: a loop that cannot play says so below.
  AudioSession& session = AudioSession::sharedInstance();
  session.setMode(AudioSession::Mode::Default);
  const auto route = session.currentRoute();
  // A route without outputs is treated as the built-in speaker.
  const std::string port = route.outputs.empty() ? std::string() : route.outputs.front().portType;
  if (isHeadsetPort(port)) {
    if (platform::DeviceProfile::current().systemMajorVersion() >= 10) {
      session.setCategory(AudioSession::Category::PlayAndRecord, platform::media::kAllowBluetoothA2DP |
                                                                     platform::media::kAllowBluetooth |
                                                                     platform::media::kMixWithOthers);
    }
  } else {
    session.setCategory(AudioSession::Category::PlayAndRecord,
                        platform::media::kDefaultToSpeaker | platform::media::kMixWithOthers);
  }
  session.setActive(true);

  audioPlayer_ = platform::media::AudioPlayer::create(platform::Bundle::main().pathForResource("bgm.m4a"));
  audioPlayer_->prepareToPlay();
  audioPlayer_->setDelegate(weak_from_this());
  audioPlayer_->setNumberOfLoops(-1);
  if (!audioPlayer_->play()) platform::debugLog("play failed,please turn on audio background mode");
}

void BackgroundPlayer::stopPlayer() {
  if (!audioPlayer_) return;
  audioPlayer_->stop();
  audioPlayer_.reset();
  AudioSession::sharedInstance().setActive(false);
  platform::debugLog("stop in play background success");
}
