/*
 * Connects the password form of the interface file to the screen, styles it and checks the two
 * entries. bindInterface fills the outlets, setupXIBControlsAttribute styles them once the file
 * has loaded, and saveBtnClick runs the check.
 */
#include "client/Class/Login/C/VNKUserPswSettingViewController.h"

#include "client/Class/Login/C/VNKAccountForm.h"
#include "client/Class/Login/C/VNKAccountSteps.h"
#include "client/Class/Login/V/VNKInterfaceFormStyle.h"
#include "client/Expand/Category/UITextField+Extension.h"
#include "platform/foundation/Log.h"

using platform::ui::TextField;

std::shared_ptr<VNKUserPswSettingViewController> VNKUserPswSettingViewController::initWithPhone(
    std::string phone) {
  auto screen = std::make_shared<VNKUserPswSettingViewController>();
  screen->phone_ = std::move(phone);
  return screen;
}

void VNKUserPswSettingViewController::bindInterface(platform::ui::InterfaceBindings& bindings) {
  bindings.constraintOutlet("topViewCons", topViewCons_);
  bindings.outlet("pswTFd", pswTFd_);
  bindings.outlet("againPswTFd", againPswTFd_);
  bindings.outlet("saveBtn", saveBtn_);
  // The bindings receive a weak pointer, so the save action does not keep the screen alive and
  // does nothing once the screen is gone.
  std::weak_ptr<VNKUserPswSettingViewController> weak = sharedAs<VNKUserPswSettingViewController>();
  bindings.action("saveBtnClick:", [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->saveBtnClick();
  });
  // The file makes the screen the delegate of its two fields, for the return key.
  bindings.delegate("owner", weak);
}

void VNKUserPswSettingViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  view()->addSubview(userHeaderV());
}

std::shared_ptr<VNKUserHeaderView> VNKUserPswSettingViewController::userHeaderV() {
  if (!userHeaderV_)
    userHeaderV_ = VNKUserHeaderView::initWithFrame(VNKUserHeaderView::frameBelowNavigationBar());
  return userHeaderV_;
}

void VNKUserPswSettingViewController::setupXIBControlsAttribute() {
  // A failed load leaves no outlets to style, and the lines below dereference them unchecked, so
  // the method has to stop here.
  if (interfaceLoadError()) {
    platform::debugLog("the password-setting screen's interface file did not load: " +
                       interfaceLoadError()->description);
    return;
  }
  VNKInterfaceFormStyle::placeFormBelowHeader(*topViewCons());
  for (const auto& field : {pswTFd(), againPswTFd()}) {
    UITextFieldExtension::zj_SetLeftViewWithImageName(*field, "ic_password");
    field->setSecureTextEntry(true);
  }
  VNKInterfaceFormStyle::styleMainButton(*saveBtn());
}

void VNKUserPswSettingViewController::viewWillAppear(bool animated) {
  QVRootViewController::viewWillAppear(animated);
  setTitle("密码重置");
}

bool VNKUserPswSettingViewController::textFieldShouldReturn(TextField& textField) {
  // Return in the first field leads to the second, which has no successor in the list.
  VNKAccountSteps::returnKey(textField, {{pswTFd().get(), againPswTFd()}}, *view());
  return true;
}

void VNKUserPswSettingViewController::saveBtnClick() {
  auto password = pswTFd();
  // The password itself is checked first, then the repeated entry against it; a failed check
  // leaves the keyboard as it is.
  if (!VNKAccountForm().password(password).confirmation(againPswTFd(), password).pass()) return;
  view()->endEditing(true);
}
