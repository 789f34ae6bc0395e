/*
 * Delivers one navigation answer through a state block that all copies of a handler share. Its
 * destructor runs with the last copy and reports a decision that was not given.
 */
#include "platform/web/DecisionHandler.h"

#include <cassert>

namespace platform::web {

struct DecisionHandler::State {
  Deliver deliver;
  std::function<void()> neverDecided;
  bool decided = false;

  ~State() {
    if (!decided && neverDecided) neverDecided();
  }
};

DecisionHandler::DecisionHandler(Deliver deliver, std::function<void()> neverDecided)
    : state_(std::make_shared<State>()) {
  state_->deliver = std::move(deliver);
  state_->neverDecided = std::move(neverDecided);
}

void DecisionHandler::operator()(NavigationActionPolicy policy) const {
  assert(!state_->decided && "navigation decision handler called twice");
  if (state_->decided) return;
  // Set before delivering, so a call made from inside the delivery already counts as the second.
  state_->decided = true;
  // Released before delivering, so whatever the delivery drops is not kept alive by this handler.
  auto deliver = std::move(state_->deliver);
  state_->deliver = nullptr;
  if (deliver) deliver(policy);
}

bool DecisionHandler::hasDecided() const {
  return state_->decided;
}

}  // namespace platform::web
