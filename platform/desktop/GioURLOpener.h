#pragma once

#include <functional>
#include <string>

#include "platform/ui/URLOpener.h"

namespace platform::desktop {

// Hands addresses to the user's default application for their scheme, through GIO's desktop-entry
// launcher: the address goes as one argument, never through a shell. Addresses the system opener may not
// have (web::mayHandToSystemOpener) are neither offered nor opened. Main thread only.
class GioURLOpener final : public ui::URLOpener {
 public:
  // Whether an application is installed as the handler of the address's scheme.
  bool canOpenURL(const std::string& url) const override;
  // completion(true) once the handler was launched; false when none is installed or it failed to start. The
  // completion runs on the main queue.
  void openURL(const std::string& url, std::function<void(bool)> completion) override;
};

}  // namespace platform::desktop
