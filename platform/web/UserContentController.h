#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/ScriptMessage.h"
#include "platform/web/ScriptMessageHandler.h"
#include "platform/web/UserScript.h"

namespace platform::web {

// The user scripts and script message handlers of the web views made with it. It keeps every registered
// handler alive until that name is removed, so an owner that registers itself must remove its names before
// it can go.
class UserContentController {
 public:
  void addUserScript(UserScript script);
  void removeAllUserScripts();
  const std::vector<UserScript>& userScripts() const { return scripts_; }

  // False, keeping the earlier handler, when the name is taken.
  bool addScriptMessageHandler(std::shared_ptr<ScriptMessageHandler> handler, const std::string& name);
  void removeScriptMessageHandlerForName(const std::string& name);
  std::vector<std::string> scriptMessageHandlerNames() const;

  // Engine side: hands a posted message to the handler of its name. The handler stays alive until its call
  // has returned, even when it removes itself. False when no handler has that name.
  bool deliverScriptMessage(const ScriptMessage& message);

 private:
  std::vector<UserScript> scripts_;
  std::map<std::string, std::shared_ptr<ScriptMessageHandler>> handlers_;
};

}  // namespace platform::web
