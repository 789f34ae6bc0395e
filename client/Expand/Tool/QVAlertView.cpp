/*
 * Builds a two-button alert and presents it from the key window's root view controller. The
 * shorter overloads fill in the missing arguments and end in the longest one, which moves
 * everything into a block on the main queue and returns before the alert exists. That block makes
 * the alert, colours it through UIAlertControllerQVColor, adds the buttons and presents it.
 */
#include "client/Expand/Tool/QVAlertView.h"

#include "client/Expand/Category/UIAlertController+QVColor.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

constexpr platform::ui::Color kThemeColor = platform::ui::Color::rgb(22, 171, 242);

}  // namespace

void QVAlertView::qv_showAlertViewWithTitle(std::optional<std::string> title,
                                            std::optional<std::string> message,
                                            std::optional<std::string> confirmTitle) {
  // The absent cancel title leaves out the cancel button, and the empty blocks make the confirm
  // button do nothing of its own.
  qv_showAlertViewWithTitle(std::move(title), std::move(message), std::move(confirmTitle), std::nullopt, {},
                            {});
}

void QVAlertView::qv_showAlertViewWithTitle(std::optional<std::string> title,
                                            std::optional<std::string> message,
                                            std::optional<std::string> confirmTitle,
                                            QVAlertActionBlock confirmAction) {
  qv_showAlertViewWithTitle(std::move(title), std::move(message), std::move(confirmTitle), std::nullopt,
                            std::move(confirmAction), {});
}

void QVAlertView::qv_showAlertViewWithTitle(std::optional<std::string> title,
                                            std::optional<std::string> message,
                                            std::optional<std::string> confirmTitle,
                                            std::optional<std::string> cancelTitle,
                                            QVAlertActionBlock confirmAction,
                                            QVAlertActionBlock cancelAction) {
  using namespace platform::ui;
  // Alerts are views: made, coloured and presented on the main queue, whichever thread asks.
  platform::DispatchQueue::main().async(
      [title = std::move(title), message = std::move(message), confirmTitle = std::move(confirmTitle),
       cancelTitle = std::move(cancelTitle), confirmAction = std::move(confirmAction),
       cancelAction = std::move(cancelAction)] {
        // Set before the alert is presented, so that the layout hook is there for its first
        // layout. Repeating it for each alert sets the same hook again.
        UIAlertControllerQVColor::install();
        std::optional<std::string> shownMessage;
        // The line break sets the message apart from the title. An absent message stays absent,
        // but an empty one becomes a lone line break.
        if (message) shownMessage = "\n" + *message;
        auto alert = std::make_shared<AlertController>(title, shownMessage, AlertController::Style::Alert);
        // Comes after construction because the colour setters style only a title or message that
        // the alert already has. No tint is set, so the layout step leaves the button colours
        // below alone.
        UIAlertControllerQVColor::setTitleColor(*alert, Color::black());
        UIAlertControllerQVColor::setMessageColor(*alert, Color::black());
        if (cancelTitle && !cancelTitle->empty()) {
          auto cancel =
              AlertAction::make(*cancelTitle, AlertAction::Style::Default, [cancelAction](AlertAction&) {
                // The block may be empty, as it is from the shorter overloads, and calling an
                // empty std::function throws.
                if (cancelAction) cancelAction();
              });
          // Takes effect because the action has the default style; setTextColor ignores
          // destructive ones.
          UIAlertControllerQVColor::setTextColor(*cancel, Color::black());
          alert->addAction(cancel);
        }
        if (confirmTitle && !confirmTitle->empty()) {
          auto confirm =
              AlertAction::make(*confirmTitle, AlertAction::Style::Default, [confirmAction](AlertAction&) {
                if (confirmAction) confirmAction();
              });
          UIAlertControllerQVColor::setTextColor(*confirm, kThemeColor);
          alert->addAction(confirm);
        }
        auto window = Application::shared().keyWindow();
        auto root = window ? window->rootViewController() : nullptr;
        // Covers both a missing key window and a window without a root. The alert is dropped then
        // and neither block is run, so a caller gets no answer.
        if (!root) {
          platform::debugLog("QVAlertView: no key window to present an alert on");
          return;
        }
        root->presentViewController(alert, true);
      });
}
