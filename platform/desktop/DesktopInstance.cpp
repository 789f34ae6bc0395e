/*
 * Keeps one running process per identifier by means of a GApplication. On a later launch
 * handOver() sends the addresses over the session bus; in the first process GLib raises "open" or
 * "activate", and the static callbacks pass them to the functions given to serve(). Messages that
 * come before serve() find no function and are dropped.
 */
#include "platform/desktop/DesktopInstance.h"

#include "platform/foundation/Log.h"
#include "platform/web/URL.h"

namespace platform::desktop {

DesktopInstance::DesktopInstance(const std::string& identifier) {
  // GApplication accepts a null id and then registers without looking for another instance, so an
  // invalid identifier gives a separate instance instead of a failure.
  const char* id = g_application_id_is_valid(identifier.c_str()) ? identifier.c_str() : nullptr;
  application_ = g_application_new(id, G_APPLICATION_HANDLES_OPEN);
  g_signal_connect(application_, "open", G_CALLBACK(opened), this);
  g_signal_connect(application_, "activate", G_CALLBACK(activated), this);
  GError* error = nullptr;
  if (!g_application_register(application_, nullptr, &error)) {
    debugLog(std::string("running as a separate instance: ") + error->message);
    g_error_free(error);
    g_object_unref(application_);
    // A null application stands for a separate instance: isRemote() is then false and handOver()
    // does nothing.
    application_ = nullptr;
  }
}

DesktopInstance::~DesktopInstance() {
  if (application_) g_object_unref(application_);
}

bool DesktopInstance::isRemote() const {
  return application_ && g_application_get_is_remote(application_);
}

void DesktopInstance::handOver(const std::vector<std::string>& addresses) {
  if (!isRemote()) return;
  if (addresses.empty()) {
    g_application_activate(application_);
  } else {
    std::vector<GFile*> files;
    for (const auto& address : addresses) files.push_back(g_file_new_for_uri(address.c_str()));
    // On a remote instance this sends the files' URIs to the running one, whose "open" signal then
    // comes up in opened(). The hint may be empty but not null.
    g_application_open(application_, files.data(), static_cast<gint>(files.size()), "");
    for (GFile* file : files) g_object_unref(file);
  }
  // The messages go without waiting for an answer; they must be written before the process ends.
  if (GDBusConnection* bus = g_application_get_dbus_connection(application_)) {
    g_dbus_connection_flush_sync(bus, nullptr, nullptr);
  }
}

void DesktopInstance::serve(OpenHandler open, ActivateHandler activate) {
  open_ = std::move(open);
  activate_ = std::move(activate);
}

void DesktopInstance::opened(GApplication*, GFile** files, gint count, gchar*, gpointer self) {
  auto* instance = static_cast<DesktopInstance*>(self);
  for (gint i = 0; i < count; ++i) {
    gchar* uri = g_file_get_uri(files[i]);
    // Any process of the user's session may send addresses; only well-formed ones go on.
    if (instance->open_ && web::URL::fromString(uri)) instance->open_(uri);
    g_free(uri);
  }
}

void DesktopInstance::activated(GApplication*, gpointer self) {
  auto* instance = static_cast<DesktopInstance*>(self);
  if (instance->activate_) instance->activate_();
}

}  // namespace platform::desktop
