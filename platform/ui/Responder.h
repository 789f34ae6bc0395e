#pragma once

#include <memory>

namespace platform::ui {

// Something that can take the keyboard focus: views, controllers. One first responder per process, as on
// the phone where only the key window edits. Main thread only.
class Responder : public std::enable_shared_from_this<Responder> {
 public:
  Responder() = default;
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  virtual ~Responder();

  virtual bool canBecomeFirstResponder() const { return false; }
  // The current first responder resigns first; fails when this one cannot become it.
  virtual bool becomeFirstResponder();
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;

  static std::shared_ptr<Responder> currentFirstResponder();

 protected:
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}

  template <typename T>
  std::shared_ptr<T> sharedAs() {
    return std::static_pointer_cast<T>(shared_from_this());
  }
  template <typename T>
  std::shared_ptr<const T> sharedAs() const {
    return std::static_pointer_cast<const T>(shared_from_this());
  }
};

}  // namespace platform::ui
