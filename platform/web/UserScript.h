#pragma once

#include <string>
#include <vector>

#include "platform/web/FrameInfo.h"

namespace platform::web {

enum class UserScriptInjectionTime { AtDocumentStart, AtDocumentEnd };

// A script the engine runs in each new document it applies to.
struct UserScript {
  std::string source;
  UserScriptInjectionTime injectionTime = UserScriptInjectionTime::AtDocumentStart;
  bool forMainFrameOnly = true;
  // When not empty, only documents whose origin host is one of these get the script (hosts compared as by
  // isSameHost); a script that hands over credentials names the one host that may see them. On WebKitGTK
  // this is the script's allow list ("*://<host>/*" for each host).
  std::vector<std::string> allowedHosts;

  UserScript(std::string source, UserScriptInjectionTime injectionTime, bool forMainFrameOnly,
             std::vector<std::string> allowedHosts = {});

  bool appliesTo(const FrameInfo& frame) const;
};

}  // namespace platform::web
