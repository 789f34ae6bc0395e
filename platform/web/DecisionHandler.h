#pragma once

#include <functional>
#include <memory>

namespace platform::web {

enum class NavigationActionPolicy { Cancel, Allow };

// The answer to one navigation decision. Copies share one decision, which must be given exactly once, on the
// main thread: a second call is a programming error (an assertion in debug builds, ignored otherwise), and
// when the last copy goes without a call the maker's `neverDecided` runs.
class DecisionHandler {
 public:
  using Deliver = std::function<void(NavigationActionPolicy)>;

  explicit DecisionHandler(Deliver deliver, std::function<void()> neverDecided = {});

  void operator()(NavigationActionPolicy policy) const;
  bool hasDecided() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform::web
