#include "app/CompositionRoot.h"

#include "client/Class/Login/C/VNKLoginScreenRegistration.h"
#include "client/Expand/Category/UIAlertController+QVColor.h"
#include "platform/net/URLTransport.h"

namespace app {

HeadlessComposition::HeadlessComposition() : web_(platform::URLTransport::shared()) {
  web_.install();
  UIAlertControllerQVColor::install();
  VNKRegisterLoginScreen();
}

}  // namespace app
