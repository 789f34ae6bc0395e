/*
 * Builds and runs the phone registration form, entirely in code. The getters make their view on
 * first use and keep it; the first call for the scroll view also builds the form, which
 * viewDidLoad triggers through placeForm. Button taps arrive in the click methods by way of
 * weakAction, and those methods pass the fields on to VNKAccountSteps for the code request, the
 * registration and the login. Whether the two identity fields take part depends on
 * isOpenIDAuthentication, which is read when the form is built and again when it is submitted.
 */
#include "client/Class/Login/C/VNKUserPhoneRegisterViewController.h"

#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Class/Login/C/VNKAccountForm.h"
#include "client/Class/Login/C/VNKAccountSteps.h"
#include "client/Class/Login/C/VNKRegisterViewController.h"
#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Class/Login/V/VNKAccountStyle.h"
#include "client/Class/Login/V/VNKRegistrationLayout.h"
#include "platform/ui/FrameLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using platform::ui::Button;
using platform::ui::ConstraintMaker;
using platform::ui::LayoutAttribute;
using platform::ui::TextField;

namespace {
// The first row is positioned by the code button: a gap of 2 and a height of 40 put its centre 22
// below the header, and the phone field is centred on that line.
constexpr double kCodeButtonTop = 2;
constexpr double kCodeButtonWidth = 85;
constexpr double kCodeButtonHeight = 40;
}  // namespace

void VNKUserPhoneRegisterViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::white());
  setTitle("手机注册");
  // Asking for contentScrollerView() builds the whole form as a side effect, so its fields and
  // buttons already exist when placeForm receives the scroll view.
  VNKRegistrationLayout::placeForm(*view(), contentScrollerView());
  // Decided once, at load: a change of account() while the screen is open does not bring the link
  // back. A hidden link remains a subview of the form.
  phoneRegisterBtn()->setHidden(!VNKUserLoginModel::shareVNKUserLogin().account());
}

void VNKUserPhoneRegisterViewController::viewDidLayoutSubviews() {
  QVRootViewController::viewDidLayoutSubviews();
  // Done after layout because the content size is fitted to the agreement button, the last view
  // handed to the layout, whose frame comes from the constraints.
  VNKRegistrationLayout::fitContentSize(*contentScrollerView(), *agreementBtn());
}

std::shared_ptr<platform::ui::ScrollView> VNKUserPhoneRegisterViewController::contentScrollerView() {
  if (!contentScrollerView_) {
    // The field has to be set before buildForm runs, since buildForm reads contentScrollerView_
    // directly and would otherwise work on a null pointer.
    contentScrollerView_ = std::make_shared<platform::ui::ScrollView>();
    buildForm();
  }
  return contentScrollerView_;
}

void VNKUserPhoneRegisterViewController::buildForm() {
  auto scroll = contentScrollerView_;
  // The order of this list is the order on screen, from top to bottom, below the phone row.
  std::vector<std::shared_ptr<TextField>> fields = {codeTextField(), passwordTextField(),
                                                    affirmPasswordTextField()};
  // Three fields follow the phone number without the identity check and five with it. The list is
  // settled here, when the form is built, and the form is built only once.
  if (VNKUserLoginModel::shareVNKUserLogin().isOpenIDAuthentication()) {
    fields.push_back(IDNameTextField());
    fields.push_back(IDCardTextField());
  }
  auto header = userHeaderView();
  auto code = codeBtn();
  auto phone = userNameTextField();
  // The views join the scroll view before any constraint is made, because the constraints below
  // refer to the superview and to sibling views.
  scroll->addSubview(header);
  scroll->addSubview(code);
  scroll->addSubview(phone);
  for (const auto& field : fields) scroll->addSubview(field);
  for (const auto& button : {registerBtn(), loginBtn(), phoneRegisterBtn(), agreementBtn()}) {
    scroll->addSubview(button);
  }

  code->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(header, LayoutAttribute::Bottom).offset(kCodeButtonTop);
    make.right().equalToSuperview().offset(-VNKRegistrationLayout::kMargin);
    make.width().equalTo(kCodeButtonWidth);
    make.height().equalTo(kCodeButtonHeight);
  });
  // The phone field takes the width that the code button leaves: on a form 375 wide that is 375 -
  // 85 = 290, less three margins (left edge, gap between the two, right edge).
  phone->makeConstraints([&](ConstraintMaker& make) {
    make.centerY().equalTo(code, LayoutAttribute::CenterY);
    make.left().equalToSuperview().offset(VNKRegistrationLayout::kMargin);
    make.right().equalTo(code, LayoutAttribute::Left).offset(-VNKRegistrationLayout::kMargin);
    make.height().equalTo(VNKRegistrationLayout::kFieldHeight);
  });
  // Each field is placed under the one before it, starting from the phone field, so a field added
  // to the list finds its place without further constraints.
  std::shared_ptr<platform::ui::View> above = phone;
  for (const auto& field : fields) {
    VNKRegistrationLayout::stackFullWidth(*field, above, VNKRegistrationLayout::kMargin,
                                          VNKRegistrationLayout::kFieldHeight);
    above = field;
  }
  // After the loop `above` is the lowest field, the ID card field with the identity check and the
  // confirmation field without it, and the buttons follow from there.
  VNKRegistrationLayout::layoutRegistrationButtons(above, registerBtn(), loginBtn(), phoneRegisterBtn(),
                                                   agreementBtn());
}

// The width is taken from the screen at the first call and kept. The header starts at the origin
// of the scroll view's content, so it scrolls with the form.
std::shared_ptr<VNKUserHeaderView> VNKUserPhoneRegisterViewController::userHeaderView() {
  if (!userHeaderView_) {
    userHeaderView_ = VNKUserHeaderView::initWithFrame(
        platform::ui::Rect(0, 0, platform::ui::Screen::mainBounds().width(), VNKUserHeaderView::kHeight));
  }
  return userHeaderView_;
}

// Makes this screen the field's delegate, which is how the return key reaches
// textFieldShouldReturn.
std::shared_ptr<TextField> VNKUserPhoneRegisterViewController::setupTextField(
    const std::string& leftImageName, const std::string& placeholder) {
  return VNKAccountStyle::makeUnderlinedField(leftImageName, placeholder,
                                              sharedAs<VNKUserPhoneRegisterViewController>());
}

std::shared_ptr<TextField> VNKUserPhoneRegisterViewController::userNameTextField() {
  if (!userNameTextField_) {
    userNameTextField_ = setupTextField("ic_phone", "请输入手机号");
    // This selects the keys on offer and does not validate the text; the form check happens in
    // registerBtnClick.
    userNameTextField_->setKeyboardType(platform::ui::KeyboardType::NumberPad);
  }
  return userNameTextField_;
}

std::shared_ptr<TextField> VNKUserPhoneRegisterViewController::codeTextField() {
  if (!codeTextField_) {
    codeTextField_ = setupTextField("ic_password", "请输入验证码");
    codeTextField_->setKeyboardType(platform::ui::KeyboardType::NumberPad);
  }
  return codeTextField_;
}

std::shared_ptr<TextField> VNKUserPhoneRegisterViewController::passwordTextField() {
  if (!passwordTextField_)
    passwordTextField_ = VNKAccountStyle::makePasswordField(sharedAs<VNKUserPhoneRegisterViewController>());
  return passwordTextField_;
}

std::shared_ptr<TextField> VNKUserPhoneRegisterViewController::affirmPasswordTextField() {
  if (!affirmPasswordTextField_)
    affirmPasswordTextField_ =
        VNKAccountStyle::makeConfirmationField(sharedAs<VNKUserPhoneRegisterViewController>());
  return affirmPasswordTextField_;
}

std::shared_ptr<TextField> VNKUserPhoneRegisterViewController::IDNameTextField() {
  if (!IDNameTextField_)
    IDNameTextField_ = VNKAccountStyle::makeRealNameField(sharedAs<VNKUserPhoneRegisterViewController>());
  return IDNameTextField_;
}

std::shared_ptr<TextField> VNKUserPhoneRegisterViewController::IDCardTextField() {
  if (!IDCardTextField_)
    IDCardTextField_ = VNKAccountStyle::makeIDCardField(sharedAs<VNKUserPhoneRegisterViewController>());
  return IDCardTextField_;
}

// The screen owns its buttons and the buttons own their actions, so an action holding the screen
// strongly would close a cycle and neither would be freed.
std::function<void()> VNKUserPhoneRegisterViewController::weakAction(
    void (VNKUserPhoneRegisterViewController::*action)()) {
  return VNKAccountSteps::weakAction(sharedAs<VNKUserPhoneRegisterViewController>(), action);
}

std::shared_ptr<Button> VNKUserPhoneRegisterViewController::codeBtn() {
  if (!codeBtn_) {
    codeBtn_ = VNKAccountStyle::makeMainButton("发送验证码",
                                               weakAction(&VNKUserPhoneRegisterViewController::codeBtnClick));
    // Set after makeMainButton so that it replaces the font given there: five full-width
    // characters at 15 points take about 75, which fits in the button's width of 85.
    codeBtn_->setFont(platform::ui::Font::systemFont(15));
  }
  return codeBtn_;
}

std::shared_ptr<Button> VNKUserPhoneRegisterViewController::registerBtn() {
  if (!registerBtn_) {
    registerBtn_ = VNKAccountStyle::makeMainButton(
        "注册", weakAction(&VNKUserPhoneRegisterViewController::registerBtnClick));
  }
  return registerBtn_;
}

std::shared_ptr<Button> VNKUserPhoneRegisterViewController::loginBtn() {
  if (!loginBtn_) {
    loginBtn_ = VNKAccountStyle::makeLinkButton(
        "已有账号?立即登录", weakAction(&VNKUserPhoneRegisterViewController::loginBtnClick));
  }
  return loginBtn_;
}

std::shared_ptr<Button> VNKUserPhoneRegisterViewController::phoneRegisterBtn() {
  if (!phoneRegisterBtn_) {
    phoneRegisterBtn_ = VNKAccountStyle::makeLinkButton(
        "普通注册", weakAction(&VNKUserPhoneRegisterViewController::phoneRegisterBtnClick));
  }
  return phoneRegisterBtn_;
}

std::shared_ptr<Button> VNKUserPhoneRegisterViewController::agreementBtn() {
  if (!agreementBtn_) {
    agreementBtn_ = VNKAccountStyle::makeAgreementButton(
        weakAction(&VNKUserPhoneRegisterViewController::agreementBtnClick));
  }
  return agreementBtn_;
}

// The code request is passed in as a function, and the button as the screen plus its getter
// instead of as a button pointer.
void VNKUserPhoneRegisterViewController::codeBtnClick() {
  VNKAccountSteps::sendCode(userNameTextField(), *view(),
                            &VNKUserAPIManager::fetchUserPhoneRegisterCodeWithPhone,
                            VNKAccountSteps::buttonOf(sharedAs<VNKUserPhoneRegisterViewController>(),
                                                      &VNKUserPhoneRegisterViewController::codeBtn));
}

void VNKUserPhoneRegisterViewController::registerBtnClick() {
  const bool identity = VNKUserLoginModel::shareVNKUserLogin().isOpenIDAuthentication();
  VNKAccountForm form;
  // The checks are listed in the order of the fields on screen. The confirmation takes its own
  // field first and then the password it has to match.
  form.required(userNameTextField())
      .required(codeTextField())
      .password(passwordTextField())
      .confirmation(affirmPasswordTextField(), passwordTextField());
  // Without the identity check these fields are not in the form, so requiring them would block
  // every registration.
  if (identity) form.required(IDNameTextField()).required(IDCardTextField());
  if (!form.pass()) return;
  // Reached only with a form that passed. With the identity check off, the name and card arguments
  // are empty strings instead of the fields' texts.
  VNKAccountSteps::registerPhoneThenLogin(userNameTextField()->text(), passwordTextField()->text(),
                                          codeTextField()->text(), identity ? IDNameTextField()->text() : "",
                                          identity ? IDCardTextField()->text() : "");
}

// Each pair gives a field and the one that follows it, so return in the code field leads to the
// password. The fields are recognised by address. Listing the identity pair creates those two
// fields if they do not exist yet, but does not add them to the form.
bool VNKUserPhoneRegisterViewController::textFieldShouldReturn(TextField& textField) {
  VNKAccountSteps::returnKey(textField,
                             {{userNameTextField().get(), codeTextField()},
                              {codeTextField().get(), passwordTextField()},
                              {passwordTextField().get(), affirmPasswordTextField()},
                              {IDNameTextField().get(), IDCardTextField()}},
                             *view());
  return true;
}

// Goes back to the root of the navigation stack, however many registration screens lie in between;
// without a navigation controller nothing happens.
void VNKUserPhoneRegisterViewController::loginBtnClick() {
  if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

// Despite its name this leaves phone registration: it pushes the account registration on top, so
// going back returns to this form.
void VNKUserPhoneRegisterViewController::phoneRegisterBtnClick() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(
        VNKRegisterViewController::initWithType(VNKRegisterViewController::kAccountType), true);
  }
}

// The popup is to be stored in loginPopupController_, named by a pointer to member; that private
// field can be named here because this is a member function.
void VNKUserPhoneRegisterViewController::agreementBtnClick() {
  VNKUserAgreementViewController::popUserAgreementKeptBy(
      sharedAs<VNKUserPhoneRegisterViewController>(),
      &VNKUserPhoneRegisterViewController::loginPopupController_);
}
