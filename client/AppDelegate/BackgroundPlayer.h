#pragma once

#include <memory>

#include "platform/media/AudioPlayer.h"
#include "platform/media/AudioPlayerDelegate.h"

// The silent loop that keeps the client running while it is in the background. Main thread only; made with
// std::make_shared, as it is the audio player's delegate.
class BackgroundPlayer : public platform::media::AudioPlayerDelegate,
                         public std::enable_shared_from_this<BackgroundPlayer> {
 public:
  // Sets up the shared audio session for the current route and plays "bgm.m4a" for ever; nothing when the
  // loop already plays.
  void startPlayer();
  // Ends the loop and deactivates the session; nothing when no loop was started.
  void stopPlayer();
  // Whether the loop plays now (the application delegate's tests look at it).
  bool isPlaying() const { return audioPlayer_ && audioPlayer_->isPlaying(); }

 private:
  // Present from startPlayer to stopPlayer.
  std::shared_ptr<platform::media::AudioPlayer> audioPlayer_;
};
