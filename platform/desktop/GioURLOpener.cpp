/*
 * Looks up and launches the default handler for an address. Each path through openURL() ends in
 * finish(), which posts the completion to the main queue instead of calling it directly, for a
 * refusal as for a launch.
 */
#include "platform/desktop/GioURLOpener.h"

#include <gio/gio.h>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/web/SystemOpenerPolicy.h"
#include "platform/web/URL.h"

namespace platform::desktop {
namespace {

void finish(std::function<void(bool)> completion, bool opened) {
  DispatchQueue::main().async([completion = std::move(completion), opened] {
    if (completion) completion(opened);
  });
}

}  // namespace

bool GioURLOpener::canOpenURL(const std::string& url) const {
  // The policy comes first: a refused address is neither parsed nor looked up.
  if (!web::mayHandToSystemOpener(url)) return false;
  const auto parsed = web::URL::fromString(url);
  GAppInfo* handler = g_app_info_get_default_for_uri_scheme(parsed->scheme().c_str());
  if (!handler) return false;
  // The lookup hands over a reference, though only the handler's existence matters here.
  g_object_unref(handler);
  return true;
}

void GioURLOpener::openURL(const std::string& url, std::function<void(bool)> completion) {
  if (!canOpenURL(url)) {
    finish(std::move(completion), false);
    return;
  }
  // GIO's callback carries a plain pointer, so the completion moves to the heap; the callback's
  // unique_ptr frees it whether or not the launch worked.
  auto* pending = new std::function<void(bool)>(std::move(completion));
  g_app_info_launch_default_for_uri_async(
      url.c_str(), nullptr, nullptr,
      [](GObject*, GAsyncResult* result, gpointer data) {
        std::unique_ptr<std::function<void(bool)>> completion(static_cast<std::function<void(bool)>*>(data));
        GError* error = nullptr;
        const bool opened = g_app_info_launch_default_for_uri_finish(result, &error);
        if (error) {
          debugLog(std::string("opening an address failed: ") + error->message);
          g_error_free(error);
        }
        finish(std::move(*completion), opened);
      },
      pending);
}

}  // namespace platform::desktop
