#pragma once

namespace platform::web {

class UserContentController;
struct ScriptMessage;

// Receives the messages posted under the names it is registered for, on the main thread.
class ScriptMessageHandler {
 public:
  virtual ~ScriptMessageHandler() = default;
  virtual void didReceiveScriptMessage(UserContentController& controller, const ScriptMessage& message) = 0;
};

}  // namespace platform::web
