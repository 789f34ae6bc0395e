#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

// Values that other code attaches to an object under a key of its own and reads back unchanged.
class AssociatedValues {
 public:
  void setAssociatedValue(const std::string& key, std::any value);
  const std::any* associatedValue(const std::string& key) const;

 private:
  std::map<std::string, std::any> values_;
};

class AlertAction : public AssociatedValues {
 public:
  enum class Style { Default, Cancel, Destructive };
  using Handler = std::function<void(AlertAction&)>;

  AlertAction(std::string title, Style style, Handler handler);
  static std::shared_ptr<AlertAction> make(std::string title, Style style, Handler handler = {}) {
    return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
  }

  const std::string& title() const { return title_; }
  Style style() const { return style_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // The colour of the action's title; none keeps the system's (the destructive red for that style).
  const std::optional<Color>& titleTextColor() const { return titleColor_; }
  void setTitleTextColor(std::optional<Color> c) { titleColor_ = std::move(c); }
  Color effectiveTitleColor() const;

 private:
  friend class AlertController;
  std::string title_;
  Style style_;
  Handler handler_;
  bool enabled_ = true;
  std::optional<Color> titleColor_;
};

// A system alert: title, message and a row of actions. Touching an action closes the alert, then runs the
// action's handler.
class AlertController : public ViewController, public AssociatedValues {
 public:
  enum class Style { Alert, ActionSheet };
  using LayoutHook = std::function<void(AlertController&)>;

  AlertController(std::optional<std::string> title, std::optional<std::string> message,
                  Style style = Style::Alert);

  const std::optional<std::string>& alertTitle() const { return title_; }
  const std::optional<std::string>& message() const { return message_; }
  Style preferredStyle() const { return style_; }
  void addAction(std::shared_ptr<AlertAction> action);
  // In the order they show: with two actions a cancel one stands first, with more it stands last.
  std::vector<std::shared_ptr<AlertAction>> actions() const;

  // The platform's styled title and message; they take the place of the plain ones when set.
  const std::optional<AttributedString>& attributedTitle() const { return attributedTitle_; }
  void setAttributedTitle(std::optional<AttributedString> t) { attributedTitle_ = std::move(t); }
  const std::optional<AttributedString>& attributedMessage() const { return attributedMessage_; }
  void setAttributedMessage(std::optional<AttributedString> m) { attributedMessage_ = std::move(m); }
  const std::optional<Color>& tintColor() const { return tint_; }
  void setTintColor(std::optional<Color> c) { tint_ = std::move(c); }

  // Touches the action (as a tap on its button does).
  void tapAction(const std::shared_ptr<AlertAction>& action);

  // Runs in every alert's layout step, after its own; the application's appearance set-up installs it.
  static void setLayoutHook(LayoutHook hook);

  void loadView() override;
  void viewWillLayoutSubviews() override;

 private:
  std::optional<std::string> title_;
  std::optional<std::string> message_;
  Style style_;
  std::vector<std::shared_ptr<AlertAction>> actions_;
  std::optional<AttributedString> attributedTitle_;
  std::optional<AttributedString> attributedMessage_;
  std::optional<Color> tint_;
  std::vector<std::pair<std::weak_ptr<Button>, std::weak_ptr<AlertAction>>> buttons_;
};

}  // namespace platform::ui
