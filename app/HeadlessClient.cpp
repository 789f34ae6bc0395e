#include "app/HeadlessClient.h"

#include <fcntl.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "app/CompositionRoot.h"
#include "app/HeadlessRunStatus.h"
#include "client/AppDelegate/AppDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/EventLoop.h"
#include "platform/foundation/FileSettingsStore.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/net/URLTransport.h"
#include "platform/secret/LibsecretSecureStore.h"
#include "platform/ui/Application.h"

namespace app {
namespace {

sigset_t terminationSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

// The write end of the signal watcher's pipe: all a signal handler may touch.
std::atomic<int> signalPipe{-1};

constexpr char kFinished = 0;
constexpr char kTerminate = 1;
constexpr char kContinued = 2;

void wakeWatcher(char what) {
  const int saved = errno;
  if (const int fd = signalPipe.load(); fd >= 0) (void)!::write(fd, &what, 1);
  errno = saved;
}

extern "C" void onTerminationSignal(int) {
  wakeWatcher(kTerminate);
}

extern "C" void onContinued(int) {
  wakeWatcher(kContinued);
}

// Whether this process's job is the one in the foreground of its controlling terminal; none without a
// controlling terminal.
std::optional<bool> inTerminalForeground() {
  const int tty = ::open("/dev/tty", O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (tty < 0) return std::nullopt;
  const pid_t foreground = ::tcgetpgrp(tty);
  ::close(tty);
  if (foreground < 0) return std::nullopt;
  return foreground == ::getpgrp();
}

// Without a window, the job of a terminal is what can be in the background: started with "&", or moved there
// by the shell (a stop, then "bg"); "fg" brings it back to the foreground. A process without a terminal
// stays where it is.
void followTerminalJob() {
  const auto foreground = inTerminalForeground();
  if (!foreground) return;
  auto& application = platform::ui::Application::shared();
  if (*foreground) {
    application.enterForeground();
  } else {
    application.enterBackground();
  }
}

// Turns SIGINT and SIGTERM into a stop of the loop, on a thread of its own (a handler may not touch the
// loop's lock), and SIGCONT (the shell moved the job) into a look at the terminal on the main queue. A
// handler, not a mask, catches them: a library may have started a thread before main blocked the signals,
// and a signal landing there must not end the process unclean.
class SignalWatcher {
 public:
  explicit SignalWatcher(platform::EventLoop& loop) {
    if (::pipe2(fds_, O_CLOEXEC) != 0) return;
    signalPipe = fds_[1];
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
    action.sa_handler = onContinued;
    sigaction(SIGCONT, &action, &oldCont_);
    thread_ = std::thread([this, &loop] {
      const sigset_t set = terminationSignals();
      pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
      for (;;) {
        char byte = kFinished;
        const ssize_t n = ::read(fds_[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || byte == kFinished) return;
        if (byte == kContinued) {
          loop.post(platform::QueueId::Main, followTerminalJob);
        } else {
          loop.stop();
        }
      }
    });
  }
  ~SignalWatcher() {
    if (!thread_.joinable()) return;
    (void)!::write(fds_[1], &kFinished, 1);
    thread_.join();
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    sigaction(SIGCONT, &oldCont_, nullptr);
    signalPipe = -1;
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;

 private:
  int fds_[2] = {-1, -1};
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
  struct sigaction oldCont_ {};
  std::thread thread_;
};

}  // namespace

void blockTerminationSignals() {
  const sigset_t set = terminationSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

int runHeadlessClient(const Options& options) {
  platform::EventLoop loop(platform::EventLoop::Clock::Real);
  loop.install();
  SignalWatcher watcher(loop);

  const auto& bundle = platform::Bundle::main();
  auto settings = std::make_shared<platform::FileSettingsStore>(
      platform::FileSettingsStore::defaultFile(bundle.identifier()));
  platform::SettingsStore::setStandard(settings);
  platform::SecureStore::setStandard(std::make_shared<platform::LibsecretSecureStore>());

  // Before the composition, so that the pages' loads go through it as well as the API's requests.
  auto status = std::make_shared<HeadlessRunStatus>(platform::URLTransport::shared());
  platform::URLTransport::setShared(status);
  HeadlessComposition composition;

  auto& application = platform::ui::Application::shared();
  application.setDelegate(std::make_shared<AppDelegate>());
  application.finishLaunching();
  followTerminalJob();
  if (options.runForSeconds) {
    loop.runFor(std::chrono::duration_cast<platform::Duration>(
        std::chrono::duration<double>(*options.runForSeconds)));
  } else {
    loop.run();
  }
  // Before the termination, which takes the login marker away.
  std::printf("qv-client: %s\n", status->line().c_str());
  std::fflush(stdout);
  application.terminate();
  // The window and its web views go while the loop that serves them is still there.
  application.setDelegate(nullptr);
  loop.drain();
  return 0;
}

}  // namespace app
