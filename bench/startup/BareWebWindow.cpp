// A bare WebKitGTK window, the yardstick of the start-up and idle benchmarks: a 375 x 667 window with one web
// view that loads the address it is given and exits when that load has finished, or with --stay runs on
// until a signal ends it. Like the client under those benchmarks, it prints "home page loaded" at the moment
// the load finished with no failure; the exit status is 0 then, 1 otherwise.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>

namespace {

struct Run {
  GMainLoop* loop;
  bool stay = false;
  bool failed = false;
};

void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  auto* run = static_cast<Run*>(data);
  if (!run->failed) {
    std::puts("home page loaded");
    std::fflush(stdout);
  }
  if (!run->stay || run->failed) g_main_loop_quit(run->loop);
}

gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  std::fprintf(stderr, "bare-web-window: %s: %s\n", uri, error->message);
  static_cast<Run*>(data)->failed = true;
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  const bool stay = argc == 3 && std::strcmp(argv[1], "--stay") == 0;
  if (argc != 2 && !stay) {
    std::fprintf(stderr, "usage: bare-web-window [--stay] ADDRESS\n");
    return 2;
  }
  const char* address = argv[argc - 1];
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "bare-web-window: no display\n");
    return 1;
  }
  Run run{g_main_loop_new(nullptr, FALSE), stay};
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 375, 667);
  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), &run);
  g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), &run);
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), address);
  g_main_loop_run(run.loop);
  gtk_widget_destroy(window);
  g_main_loop_unref(run.loop);
  return run.failed ? 1 : 0;
}
