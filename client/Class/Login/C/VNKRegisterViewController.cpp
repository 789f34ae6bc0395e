/*
 * Builds and runs one registration form for two kinds of account, chosen by type_. viewDidLoad
 * asks for the scroll view, whose first use builds the whole form; each control is likewise made
 * by its getter on first use and then kept. The account type asks for a confirmation and, when the
 * model says so, for identity details; the quick type starts with a proposed name and password. A
 * tap on register checks the form, keeps the name and password in the screen, registers, and then
 * logs in with that pair.
 */
#include "client/Class/Login/C/VNKRegisterViewController.h"

#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Class/Login/C/VNKAccountForm.h"
#include "client/Class/Login/C/VNKAccountSteps.h"
#include "client/Class/Login/C/VNKProposedPassword.h"
#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Class/Login/V/VNKAccountStyle.h"
#include "client/Class/Login/V/VNKRegistrationLayout.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using platform::ui::Button;
using platform::ui::TextField;

std::shared_ptr<VNKRegisterViewController> VNKRegisterViewController::initWithType(long type) {
  auto screen = std::make_shared<VNKRegisterViewController>();
  // Set before anything can load the view, since viewDidLoad and buildForm choose the form by it.
  screen->type_ = type;
  return screen;
}

void VNKRegisterViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  const auto& model = VNKUserLoginModel::shareVNKUserLogin();
  view()->setBackgroundColor(platform::ui::Color::white());
  setTitle("普通注册");
  VNKRegistrationLayout::placeForm(*view(), contentScrollerView());
  // The link shows only if the login configuration offered phone. The quick branch below hides it
  // whatever the model says, so that branch has to come later.
  phoneRegisterBtn()->setHidden(!model.phone());
  if (type_ == kQuickType) {
    setTitle("快捷注册");
    affirmPasswordTextField()->setHidden(true);
    phoneRegisterBtn()->setHidden(true);
    // A version answer without a quick name leaves "(null)" as the prefix: show nothing rather than that.
    const auto prefix = model.usernamePre();
    userNameTextField()->setText(NSStringExtension::isEmpty(prefix) ? "" : prefix);
    // Without random bytes the field starts empty, and the length check then holds back the
    // registration until the user types a password.
    passwordTextField()->setText(VNKProposedPassword().value_or(""));
    passwordTextField()->setSecureTextEntry(false);
  }
}

void VNKRegisterViewController::viewDidLayoutSubviews() {
  QVRootViewController::viewDidLayoutSubviews();
  // Repeated after each layout pass, since the content size is fitted to the agreement button as
  // it was just laid out.
  VNKRegistrationLayout::fitContentSize(*contentScrollerView(), *agreementBtn());
}

std::shared_ptr<platform::ui::ScrollView> VNKRegisterViewController::contentScrollerView() {
  if (!contentScrollerView_) {
    // Assigned before buildForm runs, because buildForm reads contentScrollerView_ directly and
    // would otherwise add its views through a null pointer.
    contentScrollerView_ = std::make_shared<platform::ui::ScrollView>();
    buildForm();
  }
  return contentScrollerView_;
}

void VNKRegisterViewController::buildForm() {
  auto scroll = contentScrollerView_;
  const bool identity =
      type_ == kAccountType && VNKUserLoginModel::shareVNKUserLogin().isOpenIDAuthentication();
  // The order here is the order on screen. The confirmation field is stacked for the quick type
  // too; viewDidLoad only hides it.
  std::vector<std::shared_ptr<TextField>> fields = {userNameTextField(), passwordTextField(),
                                                    affirmPasswordTextField()};
  if (identity) {
    fields.push_back(IDNameTextField());
    fields.push_back(IDCardTextField());
  }
  scroll->addSubview(userHeaderView());
  for (const auto& field : fields) scroll->addSubview(field);
  for (const auto& button : {registerBtn(), loginBtn(), phoneRegisterBtn(), agreementBtn()})
    scroll->addSubview(button);

  std::shared_ptr<platform::ui::View> above = userHeaderView();
  double spacing = 0;
  // Each view is stacked below the one before: the first field follows the header with spacing 0,
  // the next ones with kMargin. After the loop, above is the last field, and the buttons are
  // placed from there.
  for (const auto& field : fields) {
    VNKRegistrationLayout::stackFullWidth(*field, above, spacing, VNKRegistrationLayout::kFieldHeight);
    above = field;
    spacing = VNKRegistrationLayout::kMargin;
  }
  VNKRegistrationLayout::layoutRegistrationButtons(above, registerBtn(), loginBtn(), phoneRegisterBtn(),
                                                   agreementBtn());
}

std::shared_ptr<VNKUserHeaderView> VNKRegisterViewController::userHeaderView() {
  if (!userHeaderView_) {
    userHeaderView_ = VNKUserHeaderView::initWithFrame(
        platform::ui::Rect(0, 0, platform::ui::Screen::mainBounds().width(), VNKUserHeaderView::kHeight));
  }
  return userHeaderView_;
}

std::shared_ptr<TextField> VNKRegisterViewController::setupTextField(const std::string& leftImageName,
                                                                     const std::string& placeholder) {
  return VNKAccountStyle::makeUnderlinedField(leftImageName, placeholder,
                                              sharedAs<VNKRegisterViewController>());
}

std::shared_ptr<TextField> VNKRegisterViewController::userNameTextField() {
  if (!userNameTextField_) userNameTextField_ = setupTextField("ic_register_account", "请输入用户名");
  return userNameTextField_;
}

std::shared_ptr<TextField> VNKRegisterViewController::passwordTextField() {
  if (!passwordTextField_)
    passwordTextField_ = VNKAccountStyle::makePasswordField(sharedAs<VNKRegisterViewController>());
  return passwordTextField_;
}

std::shared_ptr<TextField> VNKRegisterViewController::affirmPasswordTextField() {
  if (!affirmPasswordTextField_)
    affirmPasswordTextField_ = VNKAccountStyle::makeConfirmationField(sharedAs<VNKRegisterViewController>());
  return affirmPasswordTextField_;
}

std::shared_ptr<TextField> VNKRegisterViewController::IDNameTextField() {
  if (!IDNameTextField_)
    IDNameTextField_ = VNKAccountStyle::makeRealNameField(sharedAs<VNKRegisterViewController>());
  return IDNameTextField_;
}

std::shared_ptr<TextField> VNKRegisterViewController::IDCardTextField() {
  if (!IDCardTextField_)
    IDCardTextField_ = VNKAccountStyle::makeIDCardField(sharedAs<VNKRegisterViewController>());
  return IDCardTextField_;
}

std::function<void()> VNKRegisterViewController::weakAction(void (VNKRegisterViewController::*action)()) {
  // The screen owns its buttons and the buttons keep their actions, so a strong pointer in an
  // action would form a cycle and neither side would be freed.
  return VNKAccountSteps::weakAction(sharedAs<VNKRegisterViewController>(), action);
}

std::shared_ptr<Button> VNKRegisterViewController::registerBtn() {
  if (!registerBtn_)
    registerBtn_ =
        VNKAccountStyle::makeMainButton("注册", weakAction(&VNKRegisterViewController::registerBtnClick));
  return registerBtn_;
}

std::shared_ptr<Button> VNKRegisterViewController::loginBtn() {
  if (!loginBtn_)
    loginBtn_ = VNKAccountStyle::makeLinkButton("已有账号?立即登录",
                                                weakAction(&VNKRegisterViewController::loginBtnClick));
  return loginBtn_;
}

std::shared_ptr<Button> VNKRegisterViewController::phoneRegisterBtn() {
  if (!phoneRegisterBtn_)
    phoneRegisterBtn_ = VNKAccountStyle::makeLinkButton(
        "手机注册", weakAction(&VNKRegisterViewController::phoneRegisterBtnClick));
  return phoneRegisterBtn_;
}

std::shared_ptr<Button> VNKRegisterViewController::agreementBtn() {
  if (!agreementBtn_)
    agreementBtn_ =
        VNKAccountStyle::makeAgreementButton(weakAction(&VNKRegisterViewController::agreementBtnClick));
  return agreementBtn_;
}

void VNKRegisterViewController::registerBtnClick() {
  // The same test as in buildForm, so that the identity fields are checked and sent only when the
  // account form asks for them.
  const bool identity =
      type_ == kAccountType && VNKUserLoginModel::shareVNKUserLogin().isOpenIDAuthentication();
  // The quick type gets two checks, name and password; the account type adds the confirmation and,
  // with identity, two more. A quick form with the name "abc" passes with "042917" and fails on
  // length with "04291".
  VNKAccountForm form;
  form.required(userNameTextField()).password(passwordTextField());
  if (type_ == kAccountType) {
    form.confirmation(affirmPasswordTextField(), passwordTextField());
    if (identity) form.required(IDNameTextField()).required(IDCardTextField());
  }
  if (!form.pass()) return;
  // Copied now, so that the login afterwards uses what was registered, even if the fields are
  // edited while the request runs.
  userName_ = userNameTextField()->text();
  password_ = passwordTextField()->text();
  std::weak_ptr<VNKRegisterViewController> weak = sharedAs<VNKRegisterViewController>();
  // Identity values go out empty when they were not asked for. The answer arrives on the session's
  // callback thread, so the block moves to the main queue before it locks the screen; if the
  // screen is gone, no login follows.
  VNKUserAPIManager::fetchUserRegisherWithName(
      userName_, password_, identity ? IDNameTextField()->text() : "",
      identity ? IDCardTextField()->text() : "", type_ == kAccountType ? "account" : "try",
      [weak] {
        platform::DispatchQueue::main().async([weak] {
          if (auto self = weak.lock()) self->login();
        });
      },
      {});
}

void VNKRegisterViewController::login() {
  VNKAccountSteps::login(userName_, password_);
}

bool VNKRegisterViewController::textFieldShouldReturn(TextField& textField) {
  // Return moves from name to password to confirmation, and from identity name to card. The
  // confirmation and card fields start no step, so there the keyboard closes. The getters create
  // identity fields even when the form shows none; those match nothing.
  VNKAccountSteps::returnKey(textField,
                             {{userNameTextField().get(), passwordTextField()},
                              {passwordTextField().get(), affirmPasswordTextField()},
                              {IDNameTextField().get(), IDCardTextField()}},
                             *view());
  return true;
}

void VNKRegisterViewController::loginBtnClick() {
  if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

void VNKRegisterViewController::phoneRegisterBtnClick() {
  // Goes back one screen, which is the phone registration when its normalRegisterClick pushed this
  // one.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void VNKRegisterViewController::agreementBtnClick() {
  VNKUserAgreementViewController::popUserAgreementKeptBy(sharedAs<VNKRegisterViewController>(),
                                                         &VNKRegisterViewController::loginPopupController_);
}
