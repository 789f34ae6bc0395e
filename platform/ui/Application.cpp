/*
 * Holds the process-wide application state and relays the system's moves to the delegate and the
 * notification centre. Each lifecycle method calls the delegate first and posts afterwards,
 * changing state_ at a fixed point between the calls, so callbacks can rely on what state()
 * returns. Windows are held weakly and belong to others. Background tasks live in a map from their
 * start until they are ended, expired or reset.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <cassert>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
void post(const char* name) {
  NotificationCenter::defaultCenter().post(name);
}
}  // namespace

Application::Application() : opener_(std::make_shared<RecordingURLOpener>()) {}

Application& Application::shared() {
  // Never deleted, so code that runs during static destruction can still reach it.
  static Application* app = new Application();
  return *app;
}

std::shared_ptr<Window> Application::delegateWindow() const {
  return delegate_ ? delegate_->window() : nullptr;
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::shared_ptr<Window>> out;
  for (const auto& w : windows_) {
    if (auto window = w.lock()) out.push_back(std::move(window));
  }
  return out;
}

void Application::makeKeyWindow(const std::shared_ptr<Window>& window) {
  assert(isMainThread());
  // Expired entries are dropped before the search. A window already listed keeps its place: making
  // A, B and then A key leaves the list A, B.
  std::erase_if(windows_, [](const auto& w) { return w.expired(); });
  const bool known =
      std::any_of(windows_.begin(), windows_.end(), [&](const auto& w) { return w.lock() == window; });
  if (!known) windows_.push_back(window);
  if (key_.lock() == window) return;
  // Set before the post, so observers that ask for keyWindow() get the new one. A window that is
  // already key posts nothing.
  key_ = window;
  post(kWindowDidBecomeKeyNotification);
}

void Application::openURL(const std::string& url, std::function<void(bool)> completion) {
  assert(isMainThread());
  opener_->openURL(url, std::move(completion));
}

void Application::finishLaunching() {
  // The local copy keeps the delegate alive if one of its callbacks replaces it; the remaining
  // calls still go to the same delegate.
  auto keep = delegate_;
  if (keep) keep->didFinishLaunching();
  post(kApplicationDidFinishLaunchingNotification);
  state_ = State::Active;
  if (keep) keep->didBecomeActive();
  post(kApplicationDidBecomeActiveNotification);
}

void Application::enterBackground() {
  if (state_ == State::Background) return;
  auto keep = delegate_;
  if (keep) keep->willResignActive();
  post(kApplicationWillResignActiveNotification);
  // The resign step above still sees the earlier state, and the background step below sees
  // Background. The test at the top keeps a repeated report from telling anyone twice.
  state_ = State::Background;
  if (keep) keep->didEnterBackground();
  post(kApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
  if (state_ != State::Background) return;
  auto keep = delegate_;
  // Inactive lasts through the will-enter step; Active is set just before the delegate hears of
  // it. The time limit of the past background stay is lifted before either.
  state_ = State::Inactive;
  backgroundTimeRemaining_ = kUnlimitedBackgroundTime;
  if (keep) keep->willEnterForeground();
  post(kApplicationWillEnterForegroundNotification);
  state_ = State::Active;
  if (keep) keep->didBecomeActive();
  post(kApplicationDidBecomeActiveNotification);
}

void Application::terminate() {
  auto keep = delegate_;
  if (keep) keep->willTerminate();
  post(kApplicationWillTerminateNotification);
}

bool Application::openIncomingURL(const std::string& url) {
  assert(isMainThread());
  auto keep = delegate_;
  return keep && keep->openURL(url);
}

Application::BackgroundTaskId Application::beginBackgroundTask(std::function<void()> expirationHandler) {
  // Ids count up from 1, so they do not collide with kInvalidBackgroundTask, which is 0.
  const auto id = nextTask_++;
  backgroundTasks_.emplace(id, std::move(expirationHandler));
  return id;
}

void Application::endBackgroundTask(BackgroundTaskId id) {
  backgroundTasks_.erase(id);
}

void Application::expireBackgroundTasks() {
  // The tasks are moved out before any handler runs, so a handler may end its own task or begin
  // another without disturbing the loop. A task begun there stays registered, and the count no
  // longer includes the expired ones.
  auto tasks = std::move(backgroundTasks_);
  backgroundTasks_.clear();
  for (auto& [id, handler] : tasks) {
    if (handler) handler();
  }
}

void Application::setBackgroundTimeRemaining(double seconds) {
  // A limit reported outside the background is ignored.
  if (state_ == State::Background) backgroundTimeRemaining_ = seconds;
}

// Neither the delegate nor observers are told. nextTask_ keeps counting, so an id from before the
// reset cannot end a later task.
void Application::reset() {
  delegate_.reset();
  windows_.clear();
  key_.reset();
  statusBarHidden_ = false;
  opener_ = std::make_shared<RecordingURLOpener>();
  state_ = State::Inactive;
  backgroundTasks_.clear();
  backgroundTimeRemaining_ = kUnlimitedBackgroundTime;
}

}  // namespace platform::ui
