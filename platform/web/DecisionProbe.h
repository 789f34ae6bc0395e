#pragma once

#include <memory>
#include <optional>

#include "platform/web/DecisionHandler.h"

namespace platform::web {

// Test helper: a decision handler that records what it was told, and whether every copy of it went without a
// decision ("never decided").
class DecisionProbe {
 public:
  DecisionProbe();

  // The probe's handler; call once per probe.
  DecisionHandler handler();

  std::optional<NavigationActionPolicy> policy() const;
  bool neverDecided() const;

 private:
  struct State {
    std::optional<NavigationActionPolicy> policy;
    bool neverDecided = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace platform::web
