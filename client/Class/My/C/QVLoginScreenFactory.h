#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// The way from a portal page or a game to the login screen, which lives in a library built on this one: the
// executable registers how the screen is made.
class QVLoginScreenFactory {
 public:
  // (the address that asked for the login, whether a web page asked) -> the login screen.
  using Maker =
      std::function<std::shared_ptr<platform::ui::ViewController>(const std::string& url, bool fromWebView)>;

  static void setMaker(Maker maker);

  // Makes the login screen the root of a new navigation controller and that the root of the application
  // delegate's window. Without a registered maker (or a window) it logs that and leaves the window as it is.
  static void showLoginScreen(const std::string& url);
};
