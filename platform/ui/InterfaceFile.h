#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/Control.h"
#include "platform/ui/FrameLayout.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform::ui {

class InterfaceLoader;

// What a screen offers an interface file: its outlets (typed slots for views and constraints), its actions
// and its delegates, each by name. Every name must be used by the file and every name the file uses must be
// here, or the load fails.
class InterfaceBindings {
 public:
  template <typename T>
  void outlet(const std::string& name, std::weak_ptr<T>& slot) {
    addOutlet<T>(name, [&slot](std::shared_ptr<T> v) { slot = v; });
  }
  template <typename T>
  void outlet(const std::string& name, std::shared_ptr<T>& slot) {
    addOutlet<T>(name, [&slot](std::shared_ptr<T> v) { slot = std::move(v); });
  }
  void constraintOutlet(const std::string& name, std::weak_ptr<LayoutConstraint>& slot);
  void constraintOutlet(const std::string& name, std::shared_ptr<LayoutConstraint>& slot);
  void action(const std::string& name, Control::Action action);
  void delegate(const std::string& name, std::weak_ptr<TextFieldDelegate> delegate);

 private:
  friend class InterfaceLoader;
  struct Outlet {
    std::function<bool(const std::shared_ptr<View>&)> fits;
    std::function<void(const std::shared_ptr<View>&)> assign;
  };
  template <typename T>
  void addOutlet(const std::string& name, std::function<void(std::shared_ptr<T>)> set) {
    outlets_[name] =
        Outlet{[](const std::shared_ptr<View>& v) { return std::dynamic_pointer_cast<T>(v) != nullptr; },
               [set](const std::shared_ptr<View>& v) { set(std::dynamic_pointer_cast<T>(v)); }};
  }

  std::map<std::string, Outlet> outlets_;
  std::map<std::string, std::function<void(const std::shared_ptr<LayoutConstraint>&)>> constraintOutlets_;
  std::map<std::string, Control::Action> actions_;
  std::map<std::string, std::weak_ptr<TextFieldDelegate>> delegates_;
};

// One screen's declarative view tree: a JSON file under the resources' ui/ folder ("LoginForm" reads
// ui/LoginForm.json), {"root": <view>}. A view is an object with:
//   "class"        View, Label, ImageView, Button, TextField, ScrollView or SegmentedControl
//   "outlet"       a name the screen declares (also the view's identifier), or "id" for a name only the file
//                  uses (in constraints)
//   "subviews"     a list of views
//   "constraints"  a list of {"attribute", "to" ("superview" or a name, default the superview; sizes
//                  without "to" are constants), "toAttribute", "constant", "multiplier", "outlet"}; the
//                  attributes are left, right, top, bottom, width, height, centerX and centerY
//   "actions"      {"touchUpInside" | "valueChanged" | "editingDidBegin" | "editingChanged" |
//                  "editingDidEnd" | "editingDidEndOnExit": action name}, for controls
//   "delegate"     a delegate name, for text fields
// and properties: every view frame [x, y, w, h], backgroundColor, hidden, alpha, userInteractionEnabled,
// cornerRadius, clipsToBounds, tag; Label text, font, textColor, textAlignment, numberOfLines; ImageView
// image; controls enabled, selected; Button type (custom, system), title, selectedTitle, titleColor,
// selectedTitleColor, image, selectedImage, font; TextField text, placeholder, font, textColor,
// textAlignment, secureTextEntry, keyboardType, returnKeyType, clearButtonMode, borderStyle; ScrollView
// contentSize [w, h]; SegmentedControl segments, selectedIndex. Colours are "#RRGGBB", "#RRGGBBAA",
// [r, g, b(, alpha)] or a name (white, black, clear, gray, lightGray, darkGray); fonts a size or
// {"size", "bold"}. An unknown field is an error. Nothing is connected unless the whole file loads.
class InterfaceFile {
 public:
  static Result<std::shared_ptr<View>> load(const std::string& name, InterfaceBindings& bindings);
  static Result<std::shared_ptr<View>> loadText(const std::string& json, InterfaceBindings& bindings);
  // The names of the shipped files, without extension.
  static std::vector<std::string> shippedNames();

  static constexpr const char* kErrorDomain = "InterfaceFile";
};

}  // namespace platform::ui
