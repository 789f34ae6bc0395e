#include "platform/desktop/LoadFinishWatch.h"

namespace platform::desktop {
namespace {

struct Watch {
  std::function<void()> finished;
  // Of the load under way. The engine's own "load-failed" handler stops that signal for a failed provisional
  // load, which then shows here only as a finish without a commit; a failure after the commit comes here.
  bool committed = false;
  bool failed = false;
  gulong changedHandler = 0;
  gulong failedHandler = 0;
};

void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  auto* watch = static_cast<Watch*>(data);
  if (event == WEBKIT_LOAD_STARTED) watch->committed = watch->failed = false;
  if (event == WEBKIT_LOAD_COMMITTED) watch->committed = true;
  if (event != WEBKIT_LOAD_FINISHED || !watch->committed || watch->failed) return;
  auto finished = std::move(watch->finished);
  g_signal_handler_disconnect(view, watch->failedHandler);
  // Frees the watch once this handler has returned.
  g_signal_handler_disconnect(view, watch->changedHandler);
  finished();
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError*, gpointer data) {
  static_cast<Watch*>(data)->failed = true;
  return FALSE;
}

}  // namespace

void watchLoadFinish(WebKitWebView* view, std::function<void()> finished) {
  auto* watch = new Watch{std::move(finished)};
  watch->failedHandler = g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), watch);
  watch->changedHandler = g_signal_connect_data(
      view, "load-changed", G_CALLBACK(onLoadChanged), watch,
      [](gpointer data, GClosure*) { delete static_cast<Watch*>(data); }, GConnectFlags{});
}

}  // namespace platform::desktop
