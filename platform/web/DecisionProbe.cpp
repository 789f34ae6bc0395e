/*
 * Hands out a handler whose callbacks hold the probe's state by shared pointer, so an answer can
 * still be recorded after the probe is gone.
 */
#include "platform/web/DecisionProbe.h"

namespace platform::web {

DecisionProbe::DecisionProbe() : state_(std::make_shared<State>()) {}

DecisionHandler DecisionProbe::handler() {
  return DecisionHandler([state = state_](NavigationActionPolicy p) { state->policy = p; },
                         [state = state_] { state->neverDecided = true; });
}

std::optional<NavigationActionPolicy> DecisionProbe::policy() const {
  return state_->policy;
}

bool DecisionProbe::neverDecided() const {
  return state_->neverDecided;
}

}  // namespace platform::web
