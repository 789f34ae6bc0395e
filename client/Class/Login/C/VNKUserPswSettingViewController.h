/*
 * Declares the screen that asks for a new password twice, with its controls reached through
 * outlets from the interface file.
 */
#pragma once

#include <memory>
#include <string>

#include "client/Class/Login/V/VNKUserHeaderView.h"
#include "client/Config/FoundationClass/QVRootViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TextField.h"

// A new password typed twice and checked, with the form from the screen's interface file. Saving sends
// and stores nothing. Main thread only; made with initWithPhone.
class VNKUserPswSettingViewController : public QVRootViewController, public platform::ui::TextFieldDelegate {
 public:
  // Keeps the phone number in the new screen, where phone() returns it.
  static std::shared_ptr<VNKUserPswSettingViewController> initWithPhone(std::string phone);

  std::string interfaceFileName() const override { return "VNKUserPswSettingViewController"; }
  void bindInterface(platform::ui::InterfaceBindings& bindings) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Styles the controls, or logs the error and changes nothing when the interface file did not
  // load.
  void setupXIBControlsAttribute() override;
  bool textFieldShouldReturn(platform::ui::TextField& textField) override;

  void saveBtnClick();

  std::shared_ptr<VNKUserHeaderView> userHeaderV();
  const std::string& phone() const { return phone_; }
  // The outlet getters lock a weak pointer, so they return null before bindInterface has filled it
  // and after the control is destroyed.
  std::shared_ptr<platform::ui::LayoutConstraint> topViewCons() const { return topViewCons_.lock(); }
  std::shared_ptr<platform::ui::TextField> pswTFd() const { return pswTFd_.lock(); }
  std::shared_ptr<platform::ui::TextField> againPswTFd() const { return againPswTFd_.lock(); }
  std::shared_ptr<platform::ui::Button> saveBtn() const { return saveBtn_.lock(); }

 private:
  // The outlets are weak and do not keep their controls alive, unlike the header, which the screen
  // creates and owns.
  std::weak_ptr<platform::ui::LayoutConstraint> topViewCons_;
  std::shared_ptr<VNKUserHeaderView> userHeaderV_;
  std::string phone_;
  std::weak_ptr<platform::ui::TextField> pswTFd_;
  std::weak_ptr<platform::ui::TextField> againPswTFd_;
  std::weak_ptr<platform::ui::Button> saveBtn_;
};
