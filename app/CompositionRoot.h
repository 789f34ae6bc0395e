#pragma once

#include "platform/web/HeadlessWebBackend.h"

namespace app {

// What the headless client puts in place before the application launches: web views on headless engines
// that fetch their pages over the shared URL session, the colours every alert of the client takes, and the
// login screen that the portal's pages and games open.
class HeadlessComposition {
 public:
  HeadlessComposition();

 private:
  platform::web::HeadlessWebBackend web_;
};

}  // namespace app
