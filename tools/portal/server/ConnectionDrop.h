#pragma once

namespace portal {

// Shuts down this process's TCP connection between the two local and remote ports, so that its peer sees
// it closed without an answer. The HTTP server gives its handlers no socket of their own, so the socket
// is found among the process's descriptors. Returns whether one was found.
bool dropConnection(int localPort, int remotePort);

}  // namespace portal
