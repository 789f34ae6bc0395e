/*
 * This screen exercises each kind of connection an interface file can make. Loading calls
 * bindInterface, which registers the slots, the action and the delegate, and viewDidLoad then
 * notes whether the slots were filled. Later events only change submits and returns, which tests
 * read.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/FrameLayout.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

// The screen of the shipped sample interface file: two fields and a button.
class SampleFormController : public platform::ui::ViewController, public platform::ui::TextFieldDelegate {
 public:
  std::string interfaceFileName() const override { return "SampleForm"; }
  // Each name here must occur in the file and each name in the file must be bound here, otherwise
  // the load fails.
  void bindInterface(platform::ui::InterfaceBindings& b) override {
    b.outlet("nameField", nameField);
    b.outlet("passwordField", passwordField);
    b.outlet("submitButton", submitButton);
    b.constraintOutlet("topViewCons", topViewCons);
    // The screen owns the views that keep the action, so a strong capture would be a cycle and the
    // screen would never be released.
    std::weak_ptr<SampleFormController> weak = sharedAs<SampleFormController>();
    b.action("submitClick:", [weak](platform::ui::Control&) {
      if (auto self = weak.lock()) ++self->submits;
    });
    b.delegate("owner", weak);
  }
  void viewDidLoad() override {
    // The outlets are connected by now.
    outletsAtLoad =
        !nameField.expired() && !passwordField.expired() && !submitButton.expired() && !topViewCons.expired();
  }
  bool textFieldShouldReturn(platform::ui::TextField& field) override {
    returns.push_back(field.identifier());
    // Only the name field passes the focus on; return in another field is just recorded.
    if (&field == nameField.lock().get()) passwordField.lock()->becomeFirstResponder();
    return true;
  }

  std::weak_ptr<platform::ui::TextField> nameField;
  std::weak_ptr<platform::ui::TextField> passwordField;
  std::weak_ptr<platform::ui::Button> submitButton;
  std::weak_ptr<platform::ui::LayoutConstraint> topViewCons;
  bool outletsAtLoad = false;
  int submits = 0;
  std::vector<std::string> returns;
};
