#include "platform/ui/Responder.h"

#include <cassert>

#include "platform/foundation/Dispatch.h"

namespace platform::ui {

namespace {
// The application's single first responder; main thread only.
std::weak_ptr<Responder>& firstResponderSlot() {
  static std::weak_ptr<Responder> slot;
  return slot;
}
}  // namespace

Responder::~Responder() = default;

bool Responder::becomeFirstResponder() {
  assert(isMainThread());
  if (!canBecomeFirstResponder()) return false;
  if (isFirstResponder()) return true;
  if (auto current = firstResponderSlot().lock(); current && !current->resignFirstResponder()) return false;
  firstResponderSlot() = weak_from_this();
  didBecomeFirstResponder();
  return true;
}

bool Responder::resignFirstResponder() {
  assert(isMainThread());
  if (!isFirstResponder()) return true;
  firstResponderSlot().reset();
  didResignFirstResponder();
  return true;
}

bool Responder::isFirstResponder() const {
  auto current = firstResponderSlot().lock();
  return current && current.get() == this;
}

std::shared_ptr<Responder> Responder::currentFirstResponder() {
  return firstResponderSlot().lock();
}

}  // namespace platform::ui
