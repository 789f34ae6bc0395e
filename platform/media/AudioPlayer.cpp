/*
 * Plays a sound file through a GStreamer playbin that is built on first need and kept until
 * destruction. Preparing brings it to PAUSED and waits until the bus thread reports it filled;
 * playing moves it on to PLAYING; stopping, finishing or failing takes it back to NULL. The bus
 * thread turns pipeline messages into state changes, loops and delegate notices. mutex_ guards the
 * state shared between callers and that thread, and methods ending in "Locked" must be called with
 * it held.
 */
#include "platform/media/AudioPlayer.h"

#include <gst/gst.h>

#include <chrono>
#include <cstdlib>

#include "platform/foundation/Dispatch.h"

namespace platform::media {
namespace {

constexpr const char* kDomain = "AudioPlayer";
// Filling the pipeline of a local file takes milliseconds; an output that never gets ready must not hang
// the caller.
constexpr auto kPrepareLimit = std::chrono::seconds(5);

// playbin's flags: audio only. Its own volume control is left out, as nothing sets a volume.
constexpr guint kPlayFlagAudio = 0x02;

Error playerError(int code, std::string description) {
  return Error::make(kDomain, code, std::move(description));
}

// GStreamer is set up once per process; a failure there fails every player.
std::optional<Error> initialiseGStreamer() {
  static std::once_flag once;
  static std::optional<Error> failure;
  // call_once returns to every caller only after the set-up has finished, so `failure` can be read
  // without a lock.
  std::call_once(once, [] {
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
      failure =
          playerError(1, std::string("GStreamer cannot start: ") + (error ? error->message : "unknown"));
      g_clear_error(&error);
    }
  });
  return failure;
}

// The application message that ends the bus thread.
constexpr const char* kQuitMessage = "qv-audio-player-quit";

}  // namespace

std::shared_ptr<AudioPlayer> AudioPlayer::create(std::optional<std::filesystem::path> file) {
  // The player must be owned by a shared_ptr, as tellDelegate relies on weak_from_this. The
  // private constructor rules out make_shared.
  return std::shared_ptr<AudioPlayer>(new AudioPlayer(std::move(file)));
}

AudioPlayer::AudioPlayer(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

AudioPlayer::~AudioPlayer() {
  {
    // Released before the join below: the bus thread may be waiting for mutex_ in handleMessage
    // and could not end otherwise.
    std::lock_guard lock(mutex_);
    playing_ = false;
    unprepareLocked();
  }
  if (busThread_.joinable()) {
    // The stopped pipeline has left its bus flushing, which drops every message; it posts nothing more, so
    // the bus is opened again for the one message that ends the thread.
    GstBus* bus = gst_element_get_bus(pipeline_);
    gst_bus_set_flushing(bus, FALSE);
    gst_bus_post(bus, gst_message_new_application(nullptr, gst_structure_new_empty(kQuitMessage)));
    gst_object_unref(bus);
    busThread_.join();
  }
  if (pipeline_) gst_object_unref(pipeline_);
}

std::string AudioPlayer::sinkDescription() {
  const char* setting = std::getenv("QV_AUDIO_SINK");
  return setting && *setting ? setting : "autoaudiosink";
}

void AudioPlayer::setNumberOfLoops(int loops) {
  std::lock_guard lock(mutex_);
  loops_ = loops;
}

int AudioPlayer::numberOfLoops() const {
  std::lock_guard lock(mutex_);
  return loops_;
}

bool AudioPlayer::isPlaying() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

int AudioPlayer::completedLoops() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

std::optional<Error> AudioPlayer::lastError() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void AudioPlayer::setDelegate(std::weak_ptr<AudioPlayerDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

bool AudioPlayer::prepareToPlay() {
  std::unique_lock lock(mutex_);
  return prepared_ || prepareLocked(lock);
}

bool AudioPlayer::play() {
  std::unique_lock lock(mutex_);
  // Calling play while playing changes nothing, not even the count of completed loops.
  if (playing_) return true;
  if (!prepared_ && !prepareLocked(lock)) return false;
  completed_ = 0;
  if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    return failLocked(playerError(5, "the output does not start"));
  }
  // mutex_ is held since the change to PLAYING, so the end message of a very short file waits in
  // handleMessage and finds playing_ true instead of being ignored.
  playing_ = true;
  return true;
}

void AudioPlayer::stop() {
  std::lock_guard lock(mutex_);
  playing_ = false;
  unprepareLocked();
}

bool AudioPlayer::buildLocked() {
  // The file and the sink setting are looked at only until a pipeline exists. A failed build
  // leaves pipeline_ null, so the next prepare tries again from the start.
  if (pipeline_) return true;
  if (auto failure = initialiseGStreamer()) return failLocked(*failure);
  std::error_code ec;
  // With `ec`, a file system error counts as "no file" instead of throwing.
  if (!file_ || !std::filesystem::is_regular_file(*file_, ec)) {
    return failLocked(
        playerError(2, "no sound file at " + (file_ ? file_->string() : std::string("(none)"))));
  }
  GError* error = nullptr;
  gchar* uri = gst_filename_to_uri(file_->c_str(), &error);
  if (!uri) {
    Error e = playerError(2, std::string("no address for the sound file: ") + error->message);
    g_clear_error(&error);
    return failLocked(e);
  }
  const std::string sinkText = sinkDescription();
  GstElement* sink = gst_parse_bin_from_description(sinkText.c_str(), TRUE, &error);
  if (!sink) {
    Error e = playerError(
        3, "the audio output \"" + sinkText + "\" cannot be made: " + (error ? error->message : "unknown"));
    g_clear_error(&error);
    g_free(uri);
    return failLocked(e);
  }
  g_clear_error(&error);  // a description may parse with a warning
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  if (!playbin) {
    // A new element has a floating reference; ref_sink makes it an owned one, which the unref then
    // drops, freeing the sink.
    gst_object_unref(gst_object_ref_sink(sink));
    g_free(uri);
    return failLocked(playerError(3, "GStreamer has no playbin (gstreamer1.0-plugins-base)"));
  }
  g_object_set(playbin, "uri", uri, "audio-sink", sink, "flags", kPlayFlagAudio, nullptr);
  g_free(uri);
  // Takes ownership of the floating reference; the destructor gives it back.
  pipeline_ = GST_ELEMENT(gst_object_ref_sink(playbin));

  // Started last, because readBus reads pipeline_ without the lock. The pointer does not change
  // again while the thread runs.
  busThread_ = std::thread([this] { readBus(); });
  return true;
}

void AudioPlayer::readBus() {
  GstBus* bus = gst_element_get_bus(pipeline_);
  const auto wanted = static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR |
                                                  GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_APPLICATION);
  for (;;) {
    // Waits without a time limit and discards messages of other types, so they do not pile up on
    // the bus.
    GstMessage* message = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE, wanted);
    if (!message) continue;
    const bool quit =
        GST_MESSAGE_TYPE(message) == GST_MESSAGE_APPLICATION && gst_message_has_name(message, kQuitMessage);
    if (!quit) handleMessage(message);
    gst_message_unref(message);
    if (quit) break;
  }
  gst_object_unref(bus);
}

bool AudioPlayer::prepareLocked(std::unique_lock<std::mutex>& lock) {
  // The wait below takes a set error_ as its outcome, so one left from an earlier run would end it
  // at once.
  error_.reset();
  if (!buildLocked()) return false;
  prerolled_ = false;
  if (gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
    return failLocked(playerError(4, "the sound file cannot be opened"));
  }
  // The wait gives up mutex_, which lets the bus thread enter handleMessage and set prerolled_ or
  // error_.
  if (!prerolledChanged_.wait_for(lock, kPrepareLimit, [this] { return prerolled_ || error_.has_value(); })) {
    return failLocked(playerError(4, "the sound file did not get ready in time"));
  }
  // failLocked takes its argument by value, so it can be handed error_ itself. It also takes the
  // half-opened pipeline back to NULL.
  if (error_) return failLocked(*error_);
  prepared_ = true;
  return true;
}

// Returns false in every case, so that callers can fail with a single return statement.
bool AudioPlayer::failLocked(Error error) {
  error_ = std::move(error);
  playing_ = false;
  unprepareLocked();
  return false;
}

void AudioPlayer::unprepareLocked() {
  prepared_ = false;
  prerolled_ = false;
  // Going to NULL also flushes the bus, so no message of this run reaches the next one.
  if (pipeline_) gst_element_set_state(pipeline_, GST_STATE_NULL);
}

void AudioPlayer::handleMessage(GstMessage* message) {
  std::unique_lock lock(mutex_);
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ASYNC_DONE:
      // The seek of a loop can end in this message too; prerolled_ is then already true and nobody
      // is waiting.
      prerolled_ = true;
      prerolledChanged_.notify_all();
      break;
    case GST_MESSAGE_ERROR: {
      GError* gerror = nullptr;
      gst_message_parse_error(message, &gerror, nullptr);
      Error error = playerError(6, gerror ? gerror->message : "the pipeline failed");
      g_clear_error(&gerror);
      // Read before failLocked clears playing_. It decides who hears of the error: the delegate
      // during playing, otherwise the caller through prepareToPlay's or play's result.
      const bool wasPlaying = playing_;
      if (wasPlaying) {
        failLocked(error);
      } else {
        error_ = error;  // prepareLocked is waiting for it
        prerolledChanged_.notify_all();
      }
      lock.unlock();
      if (wasPlaying) tellDelegate(error);
      break;
    }
    case GST_MESSAGE_EOS: {
      // An end message taken off the bus just before stop got the lock arrives here late and must
      // not count.
      if (!playing_) break;
      ++completed_;
      // With loops_ = 2 the ends 1 and 2 seek back and the end 3 finishes, so the file plays three
      // times. loops_ is read at each end, so a change during playing counts from the next one.
      if (loops_ < 0 || completed_ <= loops_) {
        // The flush clears the end-of-stream state, so the pipeline plays on without being
        // prepared again.
        const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT);
        if (gst_element_seek_simple(pipeline_, GST_FORMAT_TIME, flags, 0)) break;
        Error error = playerError(7, "the sound file cannot go back to its start");
        failLocked(error);
        lock.unlock();
        tellDelegate(error);
        break;
      }
      playing_ = false;
      unprepareLocked();
      lock.unlock();
      tellDelegate(std::nullopt);
      break;
    }
    default:
      break;
  }
}

void AudioPlayer::tellDelegate(std::optional<Error> error) {
  // The weak reference does not keep the player alive: a notice still queued when the player is
  // destroyed is dropped.
  DispatchQueue::main().async([weakSelf = weak_from_this(), error = std::move(error)] {
    auto self = weakSelf.lock();
    if (!self) return;
    std::shared_ptr<AudioPlayerDelegate> delegate;
    {
      // The lock covers only the copy of the delegate. The delegate is called without it, so it
      // may call the player's methods, play included, without a deadlock.
      std::lock_guard lock(self->mutex_);
      delegate = self->delegate_.lock();
    }
    if (!delegate) return;
    if (error) {
      delegate->audioPlayerDecodeErrorDidOccur(*self, *error);
    } else {
      delegate->audioPlayerDidFinishPlaying(*self, true);
    }
  });
}

}  // namespace platform::media
