#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Font.h"

namespace platform::ui {

class TextField;
class View;

// The process's keyboard helper: while a field edits, a toolbar above the keyboard titled with the field's
// placeholder offers previous / next / done, and a tap outside the field ends the editing. State only; the
// renderer draws the toolbar.
class KeyboardManager {
 public:
  static constexpr double kKeyboardHeight = 216;
  static constexpr double kToolbarHeight = 44;

  static KeyboardManager& shared();

  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool overridesKeyboardAppearance() const { return overrideAppearance_; }
  void setOverridesKeyboardAppearance(bool on) { overrideAppearance_ = on; }
  bool resignsOnTouchOutside() const { return resignOnTouchOutside_; }
  void setResignsOnTouchOutside(bool on) { resignOnTouchOutside_ = on; }
  bool isAutoToolbarEnabled() const { return autoToolbar_; }
  void setAutoToolbarEnabled(bool on) { autoToolbar_ = on; }
  const Font& toolbarTitleFont() const { return toolbarFont_; }
  void setToolbarTitleFont(Font f) { toolbarFont_ = f; }

  // The field being edited, and what the toolbar shows for it.
  std::shared_ptr<TextField> editingField() const;
  bool isToolbarShown() const;
  std::string toolbarTitle() const;
  // Height covered at the bottom of the screen while a field edits (keyboard and toolbar).
  double coveredHeight() const;

  // The toolbar's buttons: the previous or next visible, enabled field of the same window, in reading order;
  // false when there is none.
  bool goPrevious();
  bool goNext();
  void done();

  // A touch landed on `hit`: outside the editing field it ends the editing, when so set.
  void touchBegan(const View& hit);

  // Back to the defaults (tests start from here).
  void reset();

 private:
  KeyboardManager() = default;
  bool step(int direction);

  bool enabled_ = false;
  bool overrideAppearance_ = false;
  bool resignOnTouchOutside_ = false;
  bool autoToolbar_ = false;
  Font toolbarFont_ = Font::systemFont(17);
};

}  // namespace platform::ui
