/*
 * Holds scripts in the order added and message handlers in a map keyed by name. A message is
 * routed by its name alone, to at most one handler. Nothing here locks, so calls must not overlap
 * across threads.
 */
#include "platform/web/UserContentController.h"

namespace platform::web {

void UserContentController::addUserScript(UserScript script) {
  scripts_.push_back(std::move(script));
}

void UserContentController::removeAllUserScripts() {
  scripts_.clear();
}

bool UserContentController::addScriptMessageHandler(std::shared_ptr<ScriptMessageHandler> handler,
                                                    const std::string& name) {
  // Refusing null here lets deliverScriptMessage call the handler it finds without a check.
  if (!handler) return false;
  return handlers_.emplace(name, std::move(handler)).second;
}

void UserContentController::removeScriptMessageHandlerForName(const std::string& name) {
  handlers_.erase(name);
}

std::vector<std::string> UserContentController::scriptMessageHandlerNames() const {
  std::vector<std::string> names;
  for (const auto& entry : handlers_) names.push_back(entry.first);
  return names;
}

bool UserContentController::deliverScriptMessage(const ScriptMessage& message) {
  const auto it = handlers_.find(message.name);
  if (it == handlers_.end()) return false;
  // The call goes through this copy, because a handler that removes its own name invalidates the
  // iterator.
  const auto handler = it->second;
  handler->didReceiveScriptMessage(*this, message);
  return true;
}

}  // namespace platform::web
