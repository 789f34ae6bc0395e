#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/EventLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace platform::ui {

// Drives the headless interface as a user would, for tests: finds views, taps and pans (only where a finger
// could, see TouchDispatcher), types, presses return, moves virtual time, and reads what the user sees.
// Works on the key window unless given a view.
class UiDriver {
 public:
  explicit UiDriver(EventLoop& loop) : loop_(loop) {}

  std::shared_ptr<Window> window() const;

  // By identifier (an interface file's outlet name) anywhere in the key window, or nothing.
  std::shared_ptr<View> find(const std::string& identifier) const;
  template <typename T>
  std::shared_ptr<T> find(const std::string& identifier) const {
    return std::dynamic_pointer_cast<T>(find(identifier));
  }
  // A button by its current title, or a label by its text; shown ones first.
  std::shared_ptr<View> findByTitle(const std::string& title) const;
  std::vector<std::shared_ptr<View>> findAll(const std::function<bool(const View&)>& match) const;

  // Why a finger could not touch the view, or nothing when it can.
  std::optional<std::string> whyUntouchable(const View& view) const;
  Status tap(const std::shared_ptr<View>& view);
  Status tap(const std::string& identifierOrTitle);
  // A tap at a point of the key window, on whatever is there.
  Status tapAt(Point point);
  // A tap at the centre of the item's view where its bar shows it, on whatever lies there.
  Status tapBarItem(const BarButtonItemPtr& item);
  // Taps the field (it becomes first responder) and types; or types into the current first responder.
  Status typeInto(const std::shared_ptr<TextField>& field, const std::string& text);
  Status type(const std::string& text);
  Status pressReturn();
  // A drag starting at `start` (key-window coordinates) by `translation`, ending with `velocity`.
  Status pan(Point start, Point translation, Point velocity = {});

  void drain() { loop_.drain(); }
  void advance(Duration by) { loop_.advance(by); }

  std::vector<std::string> visibleToasts() const;
  const std::vector<std::string>& toastHistory() const;
  Status tapToast(size_t index);
  // The alert on top of the key window's presentations, if any.
  std::shared_ptr<AlertController> alert() const;
  Status tapAlertAction(const std::string& title);
  // Overlays shown on a view, or anywhere in the key window.
  std::vector<std::shared_ptr<ProgressOverlay>> overlays(const std::shared_ptr<View>& on = nullptr) const;

  // The tree, one view a line, indented; secure fields show no text.
  static std::string dump(const View& root);
  std::string dump() const;

 private:
  EventLoop& loop_;
};

}  // namespace platform::ui
