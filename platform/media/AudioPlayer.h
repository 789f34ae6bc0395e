#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/foundation/Error.h"
#include "platform/media/AudioPlayerDelegate.h"

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace platform::media {

// Plays one sound file, once or in a loop, through GStreamer. The output is the sink that the setting
// QV_AUDIO_SINK describes (a gst-launch description, "autoaudiosink" by default; tests use "fakesink").
// Messages of the pipeline are taken off its bus by a thread of the player's own, so no GLib main loop is
// needed on any thread. The methods are for the main thread; a failure is reported, never thrown.
class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
 public:
  // A player for `file`; with no file, or one that is not there, prepare and play fail.
  static std::shared_ptr<AudioPlayer> create(std::optional<std::filesystem::path> file);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Opens the file and the output and fills the pipeline, so play starts at once. False on failure, with
  // the reason in lastError().
  bool prepareToPlay();
  // 0 plays once, n plays n + 1 times, a negative number loops until stop.
  void setNumberOfLoops(int loops);
  int numberOfLoops() const;
  // Starts (preparing first when needed); false when the file or the output cannot play.
  bool play();
  // From play until stop, the last loop's end or an error.
  bool isPlaying() const;
  // Stops and undoes the preparation; the next play starts from the beginning.
  void stop();
  // How often the file has played to its end since play started it from the beginning.
  int completedLoops() const;
  std::optional<Error> lastError() const;

  void setDelegate(std::weak_ptr<AudioPlayerDelegate> delegate);

  // The sink description in force: QV_AUDIO_SINK, or "autoaudiosink".
  static std::string sinkDescription();

 private:
  explicit AudioPlayer(std::optional<std::filesystem::path> file);

  bool buildLocked();
  bool prepareLocked(std::unique_lock<std::mutex>& lock);
  bool failLocked(Error error);
  void unprepareLocked();
  // The bus thread: handles the pipeline's messages until the destructor asks it to end.
  void readBus();
  void handleMessage(GstMessage* message);
  void tellDelegate(std::optional<Error> error);

  const std::optional<std::filesystem::path> file_;
  mutable std::mutex mutex_;
  std::condition_variable prerolledChanged_;
  GstElement* pipeline_ = nullptr;
  std::thread busThread_;
  int loops_ = 0;
  int completed_ = 0;
  bool prepared_ = false;
  bool prerolled_ = false;
  bool playing_ = false;
  std::optional<Error> error_;
  std::weak_ptr<AudioPlayerDelegate> delegate_;
};

}  // namespace platform::media
