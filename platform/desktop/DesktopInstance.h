#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::desktop {

// The application's one instance in the user's session: a GApplication registered on the session bus under
// the application's identifier. A later launch finds the running instance, hands its addresses over to it
// (or, with none, asks it to come to the front) and ends. Without a session bus, or when registering fails,
// every launch is an instance of its own. Main thread only.
class DesktopInstance {
 public:
  using OpenHandler = std::function<void(const std::string& address)>;
  using ActivateHandler = std::function<void()>;

  explicit DesktopInstance(const std::string& identifier);
  ~DesktopInstance();
  DesktopInstance(const DesktopInstance&) = delete;
  DesktopInstance& operator=(const DesktopInstance&) = delete;

  // True when another process is the running instance.
  bool isRemote() const;
  // On a remote instance: sends the addresses (an activation when there are none) and waits until they
  // left this process.
  void handOver(const std::vector<std::string>& addresses);
  // On the running instance: `open` is called for each well-formed address a later launch handed over,
  // `activate` when a later launch came without any. Both are called from the main context.
  void serve(OpenHandler open, ActivateHandler activate);

 private:
  static void opened(GApplication* application, GFile** files, gint count, gchar* hint, gpointer self);
  static void activated(GApplication* application, gpointer self);

  GApplication* application_ = nullptr;
  OpenHandler open_;
  ActivateHandler activate_;
};

}  // namespace platform::desktop
