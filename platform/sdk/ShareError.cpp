/*
 * Builds an error of the share domain that carries the message both as its own text and in
 * userInfo.
 */
#include "platform/sdk/ShareError.h"

namespace platform::sdk {

Error shareError(int code, const std::string& message) {
  Error error = Error::make(kShareErrorDomain, code, message);
  error.userInfo["message"] = message;
  return error;
}

}  // namespace platform::sdk
