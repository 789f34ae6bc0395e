#pragma once

#include <string_view>

namespace platform::web {

// Whether an address that came from a web page may be handed to the system's URL opener (another
// application). Only a well-formed address qualifies, and never one whose scheme reaches local files or runs
// code in a browser: "file:", "data:", "javascript:", "blob:", "filesystem:" (in any case). Openers pass the
// address to the system as one argument, never through a shell.
bool mayHandToSystemOpener(std::string_view address);

}  // namespace platform::web
