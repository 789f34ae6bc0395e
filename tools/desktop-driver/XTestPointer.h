#pragma once

#include <optional>
#include <string>

// The X server's own pointer, moved and clicked through its XTest extension, as a person's mouse would be:
// the server sends the events to whatever window lies there. Kept apart from the rest of the driver, as the
// X headers define names such as Status and None as macros.
namespace XTestPointer {

// A press and release of the first button at a point of the screen (root window coordinates); why it could
// not be sent, or nothing.
std::optional<std::string> click(int rootX, int rootY);

}  // namespace XTestPointer
