#pragma once

#include <functional>
#include <memory>

#include "client/Config/FoundationClass/QVRootViewController.h"
#include "platform/ui/PopupController.h"
#include "platform/web/WebView.h"

// The user agreement in a popup over a registration screen: one web view on the agreement address, with the
// portal's cookies (which go to the portal's host only), a spinner until the page has loaded, and a close
// item. Main thread only; made with make().
class VNKUserAgreementViewController : public QVRootViewController {
 public:
  using PopupPtr = std::shared_ptr<platform::ui::PopupController>;

  static std::shared_ptr<VNKUserAgreementViewController> make();
  VNKUserAgreementViewController();
  ~VNKUserAgreementViewController() override;

  void viewDidLoad() override;
  void nextBtnDidTap();
  // Made when the view loads.
  std::shared_ptr<platform::web::WebView> webView();

  // The registration screens' agreement button: a new page in a new popup presented over `screen`, whose
  // dim runs `closePopView` when tapped. The caller keeps the popup.
  static PopupPtr popUserAgreement(const std::shared_ptr<platform::ui::ViewController>& screen,
                                   std::function<void()> closePopView);
  // A tap on the dim: the popup pops its only page, which closes it.
  static void closePopView(const PopupPtr& popup);
  // The popup over `screen`, kept in its member `popup`; the dim closes it while the screen lives.
  template <class Screen>
  static void popUserAgreementKeptBy(const std::shared_ptr<Screen>& screen, PopupPtr Screen::*popup) {
    std::weak_ptr<Screen> weak = screen;
    (*screen).*popup = popUserAgreement(screen, [weak, popup] {
      if (auto self = weak.lock()) closePopView((*self).*popup);
    });
  }

 private:
  void progressDidChange();

  std::shared_ptr<platform::web::WebView> webView_;
  platform::web::WebView::ObserverId progressObserver_ = 0;
};
