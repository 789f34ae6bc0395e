/*
 * Opens a TCP connection to the address and closes it without sending a request, so any listener
 * counts as reached.
 */
#include "tools/tour/PortalProbe.h"

#include <gio/gio.h>

namespace {

constexpr guint kProbeSeconds = 5;

}  // namespace

platform::Status probePortal(const std::string& address) {
  GSocketClient* client = g_socket_client_new();
  g_socket_client_set_timeout(client, kProbeSeconds);
  GError* error = nullptr;
  // Port 80 applies when the address names none.
  GSocketConnection* connection =
      g_socket_client_connect_to_uri(client, address.c_str(), 80, nullptr, &error);
  g_object_unref(client);
  if (!connection) {
    // The message is built before g_error_free releases the text it uses.
    auto problem = platform::Error::make(
        "PortalProbe", error ? error->code : 0,
        "the portal at " + address + " cannot be reached: " + (error ? error->message : "no connection"));
    if (error) g_error_free(error);
    return problem;
  }
  g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
  g_object_unref(connection);
  return platform::okStatus();
}
