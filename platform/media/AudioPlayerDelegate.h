#pragma once

#include "platform/foundation/Error.h"

namespace platform::media {

class AudioPlayer;

// What a player tells its delegate, on the main queue. Both do nothing unless overridden.
class AudioPlayerDelegate {
 public:
  virtual ~AudioPlayerDelegate() = default;
  // The file played to its end and no loop is left.
  virtual void audioPlayerDidFinishPlaying(AudioPlayer& player, bool successfully) {
    (void)player;
    (void)successfully;
  }
  // Playing stopped on an error of the file or the output.
  virtual void audioPlayerDecodeErrorDidOccur(AudioPlayer& player, const Error& error) {
    (void)player;
    (void)error;
  }
};

}  // namespace platform::media
