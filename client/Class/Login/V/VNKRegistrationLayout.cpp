#include "client/Class/Login/V/VNKRegistrationLayout.h"

#include "client/Config/QVMacros.h"
#include "platform/ui/FrameLayout.h"

using platform::ui::ConstraintMaker;
using platform::ui::LayoutAttribute;

namespace VNKRegistrationLayout {

namespace {
constexpr double kButtonSpacing = 20;
constexpr double kRegisterHeight = 35;
constexpr double kLinkHeight = 30;
constexpr double kLoginWidth = 125;
constexpr double kOtherRegisterWidth = 65;
constexpr double kAgreementSpacing = 100;
constexpr double kContentBottomMargin = 20;
}  // namespace

void placeForm(platform::ui::View& screenView, const std::shared_ptr<platform::ui::ScrollView>& scrollView) {
  screenView.addSubview(scrollView);
  const double top = isIPhoneXSeries() ? 88 : 64;
  scrollView->makeConstraints([top](ConstraintMaker& make) {
    make.top().equalToSuperview().offset(top);
    make.left().right().bottom().equalToSuperview();
  });
}

void stackFullWidth(platform::ui::View& view, const std::shared_ptr<platform::ui::View>& above,
                    double spacing, double height) {
  view.makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(above, LayoutAttribute::Bottom).offset(spacing);
    make.left().equalToSuperview().offset(kMargin);
    make.right().equalToSuperview().offset(-kMargin);
    make.height().equalTo(height);
  });
}

void layoutRegistrationButtons(const std::shared_ptr<platform::ui::View>& lastField,
                               const std::shared_ptr<platform::ui::Button>& registerBtn,
                               const std::shared_ptr<platform::ui::Button>& loginBtn,
                               const std::shared_ptr<platform::ui::Button>& otherRegisterBtn,
                               const std::shared_ptr<platform::ui::Button>& agreementBtn) {
  stackFullWidth(*registerBtn, lastField, kButtonSpacing, kRegisterHeight);
  loginBtn->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(registerBtn, LayoutAttribute::Bottom).offset(kButtonSpacing);
    make.left().equalToSuperview().offset(kMargin);
    make.width().equalTo(kLoginWidth);
    make.height().equalTo(kLinkHeight);
  });
  otherRegisterBtn->makeConstraints([&](ConstraintMaker& make) {
    make.centerY().equalTo(loginBtn, LayoutAttribute::CenterY);
    make.right().equalToSuperview().offset(-kMargin);
    make.width().equalTo(kOtherRegisterWidth);
    make.height().equalTo(kLinkHeight);
  });
  agreementBtn->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(otherRegisterBtn, LayoutAttribute::Bottom).offset(kAgreementSpacing);
    make.centerX().equalToSuperview();
    make.left().equalToSuperview().offset(kMargin);
    make.right().equalToSuperview().offset(-kMargin);
    make.height().equalTo(kLinkHeight);
  });
}

void fitContentSize(platform::ui::ScrollView& scrollView, const platform::ui::View& bottomView) {
  scrollView.layoutIfNeeded();
  scrollView.setContentSize(
      platform::ui::Size{scrollView.bounds().width(), bottomView.frame().maxY() + kContentBottomMargin});
}

}  // namespace VNKRegistrationLayout
