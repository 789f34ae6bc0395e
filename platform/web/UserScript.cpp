/*
 * Stores a script with its conditions and tests a frame against them, the main-frame rule first
 * and then the host list. A frame with an empty host matches no listed host, so it can only get
 * scripts whose list is empty.
 */
#include "platform/web/UserScript.h"

#include "platform/web/SameHost.h"

namespace platform::web {

UserScript::UserScript(std::string source, UserScriptInjectionTime injectionTime, bool forMainFrameOnly,
                       std::vector<std::string> allowedHosts)
    : source(std::move(source)),
      injectionTime(injectionTime),
      forMainFrameOnly(forMainFrameOnly),
      allowedHosts(std::move(allowedHosts)) {}

bool UserScript::appliesTo(const FrameInfo& frame) const {
  if (forMainFrameOnly && !frame.isMainFrame) return false;
  if (allowedHosts.empty()) return true;
  for (const auto& host : allowedHosts) {
    if (isSameHost(frame.host, host)) return true;
  }
  return false;
}

}  // namespace platform::web
