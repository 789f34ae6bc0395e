#pragma once

#include <functional>
#include <optional>
#include <string>

// System alerts with a confirm button and an optional cancel button, presented from the key window's root.
// Callable from any thread: the alert is made and shown on the main queue.
class QVAlertView {
 public:
  using QVAlertActionBlock = std::function<void()>;

  static void qv_showAlertViewWithTitle(std::optional<std::string> title, std::optional<std::string> message,
                                        std::optional<std::string> confirmTitle);
  static void qv_showAlertViewWithTitle(std::optional<std::string> title, std::optional<std::string> message,
                                        std::optional<std::string> confirmTitle,
                                        QVAlertActionBlock confirmAction);
  // A button is made only for a title that is present and not empty; the cancel one stands first.
  static void qv_showAlertViewWithTitle(std::optional<std::string> title, std::optional<std::string> message,
                                        std::optional<std::string> confirmTitle,
                                        std::optional<std::string> cancelTitle,
                                        QVAlertActionBlock confirmAction, QVAlertActionBlock cancelAction);
};
