#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/URLOpener.h"

namespace platform::ui {

class Window;

// Posted on the default notification centre after the delegate heard of the same move.
inline constexpr const char* kApplicationDidFinishLaunchingNotification =
    "UIApplicationDidFinishLaunchingNotification";
inline constexpr const char* kApplicationDidBecomeActiveNotification =
    "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* kApplicationWillResignActiveNotification =
    "UIApplicationWillResignActiveNotification";
inline constexpr const char* kApplicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* kApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* kApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
// Posted when another window became the key window (the backend shows the key window).
inline constexpr const char* kWindowDidBecomeKeyNotification = "UIWindowDidBecomeKeyNotification";

// The client's side of the application's life: its window and the moments the system tells it about.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  // The main window, once the delegate made it.
  virtual std::shared_ptr<Window> window() const = 0;
  virtual bool didFinishLaunching() { return true; }
  virtual void didBecomeActive() {}
  virtual void willResignActive() {}
  virtual void didEnterBackground() {}
  virtual void willEnterForeground() {}
  virtual void willTerminate() {}
  // An address handed to the application by another one; true when it was handled.
  virtual bool openURL(const std::string&) { return false; }
};

// The process's application: delegate, windows, status bar, address opening and background time. The one
// instance lives for the process. Main thread only.
class Application {
 public:
  enum class State { Active, Inactive, Background };
  using BackgroundTaskId = unsigned long;
  static constexpr BackgroundTaskId kInvalidBackgroundTask = 0;

  static Application& shared();

  std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
  // The delegate's window, when there is a delegate and it made one.
  std::shared_ptr<Window> delegateWindow() const;

  // Windows that were made key, oldest first, while they live.
  std::vector<std::shared_ptr<Window>> windows() const;
  std::shared_ptr<Window> keyWindow() const { return key_.lock(); }
  void makeKeyWindow(const std::shared_ptr<Window>& window);

  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }

  // The opener that hands addresses to other applications; a recording one until a backend installs its own.
  void setURLOpener(std::shared_ptr<URLOpener> opener) { opener_ = std::move(opener); }
  URLOpener& urlOpener() { return *opener_; }
  bool canOpenURL(const std::string& url) const { return opener_->canOpenURL(url); }
  void openURL(const std::string& url, std::function<void(bool)> completion = {});

  State state() const { return state_; }
  // The system's moves, which the backend (or a test) reports; each tells the delegate, then the observers.
  void finishLaunching();
  void enterBackground();
  void enterForeground();
  void terminate();
  // An address another application handed to this one, for the delegate; true when it handled it.
  bool openIncomingURL(const std::string& url);

  // Background time: a task keeps the process running after it entered the background until it ends or
  // the system expires it, which runs its expiration handler.
  BackgroundTaskId beginBackgroundTask(std::function<void()> expirationHandler);
  void endBackgroundTask(BackgroundTaskId id);
  size_t runningBackgroundTaskCount() const { return backgroundTasks_.size(); }
  void expireBackgroundTasks();
  // How long background tasks may still run: unlimited (the largest double) until the system reports a
  // limit while the application is in the background; unlimited again in the foreground.
  double backgroundTimeRemaining() const { return backgroundTimeRemaining_; }
  void setBackgroundTimeRemaining(double seconds);
  static constexpr double kUnlimitedBackgroundTime = std::numeric_limits<double>::max();

  // Back to a fresh process (tests start from here).
  void reset();

 private:
  Application();

  std::shared_ptr<ApplicationDelegate> delegate_;
  std::vector<std::weak_ptr<Window>> windows_;
  std::weak_ptr<Window> key_;
  bool statusBarHidden_ = false;
  std::shared_ptr<URLOpener> opener_;
  State state_ = State::Inactive;
  BackgroundTaskId nextTask_ = 1;
  std::map<BackgroundTaskId, std::function<void()>> backgroundTasks_;
  double backgroundTimeRemaining_ = kUnlimitedBackgroundTime;
};

}  // namespace platform::ui
