/*
 * Each check compares its text the moment it is added and records only a failure; pass() then
 * reports what was recorded, so text edited after a check was added is not seen.
 */
#include "client/Class/Login/C/VNKAccountForm.h"

#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "platform/foundation/Utf16.h"

namespace {
constexpr size_t kMinimumPasswordLength = 6;
}

VNKAccountForm& VNKAccountForm::required(const std::string& text, Focus focus) {
  if (NSStringExtension::isEmpty(text)) fail(std::nullopt, std::move(focus));
  return *this;
}

VNKAccountForm& VNKAccountForm::password(const std::string& text, Focus focus) {
  // "12345" has five units and fails, "123456" passes; a character outside the basic multilingual
  // plane counts as two.
  if (platform::utf16Length(text) < kMinimumPasswordLength) fail(kShortPasswordTip, std::move(focus));
  return *this;
}

VNKAccountForm& VNKAccountForm::confirmation(const std::string& text, const std::string& password,
                                             Focus focus) {
  if (text != password) fail(kMismatchTip, std::move(focus));
  return *this;
}

void VNKAccountForm::fail(std::optional<std::string> tip, Focus focus) {
  // The first failure stays; later ones are dropped.
  if (!failure_) failure_ = Failure{std::move(tip), std::move(focus)};
}

bool VNKAccountForm::pass() const {
  if (!failure_) return true;
  if (failure_->tip) QVProgressHUD::showMsgWithoutView(*failure_->tip);
  if (failure_->focus) failure_->focus();
  return false;
}
