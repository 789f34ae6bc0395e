#include "platform/desktop/DesktopApplication.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/desktop/DesktopInstance.h"
#include "platform/desktop/DesktopWebBackend.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GioNetworkMonitor.h"
#include "platform/desktop/GioURLOpener.h"
#include "platform/desktop/GlibDispatchBackend.h"
#include "platform/desktop/PangoText.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkReachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextMetrics.h"

namespace platform::desktop {
namespace {

// What runs while the loop runs: the window shown and the loop to end.
struct Session {
  GMainLoop* loop;
  const DesktopRunOptions& options;
  std::unique_ptr<DesktopWindow> window;
  int shots = 0;
  // The bytes of the last periodic picture kept: an unchanged window is not written again.
  std::string lastShot{};

  void followKeyWindow() {
    auto key = ui::Application::shared().keyWindow();
    if (!key || (window && window->window() == key)) return;
    closeWindow();
    window = std::make_unique<DesktopWindow>(key, options.profile);
    g_signal_connect_swapped(window->widget(), "delete-event", G_CALLBACK(g_main_loop_quit), loop);
    g_signal_connect(window->widget(), "window-state-event", G_CALLBACK(onWindowState), this);
    window->show();
    if (options.windowShown) options.windowShown(*window);
  }

  // A window that goes is no move of the application's.
  void closeWindow() {
    if (window) g_signal_handlers_disconnect_by_func(window->widget(), gpointer(onWindowState), this);
    window.reset();
  }

  // The window minimised or hidden is the application in the background; shown again, in the foreground.
  static gboolean onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer) {
    constexpr auto kAway = GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_WITHDRAWN;
    if ((event->changed_mask & kAway) == 0) return FALSE;
    auto& application = ui::Application::shared();
    if (event->new_window_state & kAway) {
      application.enterBackground();
    } else {
      application.enterForeground();
    }
    return FALSE;
  }

  void present() {
    if (window) gtk_window_present(GTK_WINDOW(window->widget()));
  }

  bool screenshot(const std::string& name) {
    if (!window || !options.screenshotDirectory) return false;
    std::error_code ignored;
    std::filesystem::create_directories(*options.screenshotDirectory, ignored);
    if (auto written = window->screenshot(*options.screenshotDirectory / name); !written) {
      debugLog("screenshot failed: " + written.error().description);
      return false;
    }
    return true;
  }

  // The next "screen-NNN.png", kept only when it differs from the one before.
  void periodicScreenshot() {
    char name[32];
    std::snprintf(name, sizeof name, "screen-%03d.png", shots);
    if (!screenshot(name)) return;
    const auto file = *options.screenshotDirectory / name;
    std::ifstream in(file, std::ios::binary);
    std::string picture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (picture == lastShot) {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
      return;
    }
    lastShot = std::move(picture);
    ++shots;
  }
};

void openIncoming(const std::string& address) {
  DispatchQueue::main().async([address] { ui::Application::shared().openIncomingURL(address); });
}

guint milliseconds(Duration d) {
  return static_cast<guint>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

}  // namespace

int runApplication(const DesktopRunOptions& options, const std::function<void()>& launch,
                   const std::function<void()>& terminate) {
  DesktopInstance instance(Bundle::main().identifier());
  if (instance.isRemote()) {
    instance.handOver(options.addresses);
    return 0;
  }
  // After the instance's registration, so that the session bus connection is made here, on this thread.
  if (options.beforeDisplay) options.beforeDisplay();
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "qv-client: no display for the desktop backend\n");
    return 1;
  }
  GlibDispatchBackend dispatch;
  dispatch.install();
  DesktopWebBackend web(DesktopWebBackend::makeUserDataStore(Bundle::main().identifier()));
  web.install();
  web.prewarm();
  ui::Application::shared().setURLOpener(std::make_shared<GioURLOpener>());
  NetworkReachability::installSharedMonitor(std::make_shared<GioNetworkMonitor>());
  ui::TextMetrics::setMeasurer(std::make_shared<PangoTextMeasurer>());

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  Session session{loop, options, nullptr};
  instance.serve(
      [&session](const std::string& address) {
        openIncoming(address);
        session.present();
      },
      [&session] { session.present(); });
  // Termination signals may be blocked for the worker threads; the main loop takes them here.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  // Kept until removed below, so each id stays valid.
  auto quit = +[](gpointer data) -> gboolean {
    g_main_loop_quit(static_cast<GMainLoop*>(data));
    return G_SOURCE_CONTINUE;
  };
  const guint sigint = g_unix_signal_add(SIGINT, quit, loop);
  const guint sigterm = g_unix_signal_add(SIGTERM, quit, loop);
  // The key window is shown as soon as it is made key.
  const auto follow = NotificationCenter::defaultCenter().addObserver(
      ui::kWindowDidBecomeKeyNotification, [&session](const Notification&) { session.followKeyWindow(); });
  guint shots = 0;
  if (options.screenshotDirectory) {
    shots = g_timeout_add(
        milliseconds(options.screenshotInterval),
        [](gpointer data) -> gboolean {
          static_cast<Session*>(data)->periodicScreenshot();
          return G_SOURCE_CONTINUE;
        },
        &session);
  }
  const guint deadline = options.runFor ? g_timeout_add(milliseconds(*options.runFor), quit, loop) : 0;
  if (options.afterFirstLoad) {
    web.watchNextEngineLoad([&options, loop] {
      options.afterFirstLoad();
      if (options.endAfterFirstLoad) g_main_loop_quit(loop);
    });
  }

  launch();
  for (const auto& address : options.addresses) openIncoming(address);
  g_main_loop_run(loop);

  for (guint source : {sigint, sigterm, shots, deadline}) {
    if (source) g_source_remove(source);
  }
  session.screenshot("screen-last.png");
  terminate();
  // The window and its pages go while the loop that serves them is still installed.
  session.closeWindow();
  runMainQueueUntil([] { return false; }, std::chrono::milliseconds(50));
  g_main_loop_unref(loop);
  ui::TextMetrics::setMeasurer(nullptr);
  return 0;
}

}  // namespace platform::desktop
