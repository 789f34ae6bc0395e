#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/Class/My/V/QVGameViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/web/NavigationDelegate.h"
#include "platform/web/ScriptMessageHandler.h"
#include "platform/web/WebView.h"

// Plays one game full-screen in a web view of its own, with the login cookies and the share and back
// messages. It never closes itself: its delegate, the page that opened it, does.
class QVGameView : public platform::ui::View,
                   public platform::web::NavigationDelegate,
                   public platform::web::ScriptMessageHandler {
 public:
  // A black view with `frame` that loads the game at `url`.
  static std::shared_ptr<QVGameView> make(platform::ui::Rect frame, const std::string& url);

  std::string className() const override { return "QVGameView"; }

  // Stores the address and, the first time, builds and loads the game's web view.
  void configGameViewWithURL(const std::string& url);

  const std::string& webHostUrl() const { return webHostUrl_; }
  const std::string& gameUrl() const { return gameUrl_; }
  std::shared_ptr<QVGameViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QVGameViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<platform::web::WebView> webView() const { return webView_; }

  void didReceiveScriptMessage(platform::web::UserContentController& controller,
                               const platform::web::ScriptMessage& message) override;
  void decidePolicyForNavigationAction(platform::web::WebView& webView,
                                       const platform::web::NavigationAction& navigationAction,
                                       platform::web::DecisionHandler decisionHandler) override;

  // The portal page's way of offering a non-web address other than "about:blank" to another application,
  // its test for one and its opening; nothing in the client calls them on a game.
  void vnkPayBeginPayWihtURL(const std::string& url);
  static bool isOpenAppSpecialURLValue(std::string_view text);
  void openURL(const std::string& url, std::function<void(bool)> complete);

  explicit QVGameView(platform::ui::Rect frame);

 private:
  // Asks the delegate, when there is one, to close this game.
  void closeGame(bool isLogout);

  std::string webHostUrl_;
  std::string gameUrl_;
  std::weak_ptr<QVGameViewDelegate> delegate_;
  std::shared_ptr<platform::web::WebView> webView_;
};
