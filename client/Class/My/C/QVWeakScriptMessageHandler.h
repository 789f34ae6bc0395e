#pragma once

#include <memory>

#include "platform/web/ScriptMessageHandler.h"

// Registered on a content controller in place of its owner, which the controller would otherwise keep alive
// for as long as the names stay registered. Forwards to the owner while it lives, keeping it alive for the
// length of the call.
class QVWeakScriptMessageHandler final : public platform::web::ScriptMessageHandler {
 public:
  explicit QVWeakScriptMessageHandler(std::weak_ptr<platform::web::ScriptMessageHandler> target)
      : target_(std::move(target)) {}

  void didReceiveScriptMessage(platform::web::UserContentController& controller,
                               const platform::web::ScriptMessage& message) override {
    if (auto target = target_.lock()) target->didReceiveScriptMessage(controller, message);
  }

 private:
  std::weak_ptr<platform::web::ScriptMessageHandler> target_;
};
