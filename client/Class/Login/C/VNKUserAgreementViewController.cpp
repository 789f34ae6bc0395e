/*
 * Builds the agreement page and the form-sheet popup around it. The popup call makes a new page,
 * wraps and styles it, and presents it; loading the page's view then creates the web view, which
 * starts the request and the spinner together. Progress reports come back through the main queue
 * and remove the spinner at full progress. The page can be closed by its bar item or by a tap on
 * the dim.
 */
#include "client/Class/Login/C/VNKUserAgreementViewController.h"

#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Class/My/C/QVPortalCookies.h"
#include "client/Class/My/C/QVPortalWebConfiguration.h"
#include "client/Config/FoundationClass/ProgressHUD/ProgressOverlay+QVExtension.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/FrameLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

namespace {
constexpr double kSideMargin = 40;
constexpr double kContentHeight = 380;
constexpr double kCornerRadius = 4;
constexpr platform::ui::Color kPopupColor = platform::ui::Color::rgb(250, 250, 250);
}  // namespace

// The close item is added here and not in the constructor, because a weak pointer to the page
// exists only once a shared pointer owns it. The page holds the item, so a strong capture would
// keep the page alive for good.
std::shared_ptr<VNKUserAgreementViewController> VNKUserAgreementViewController::make() {
  auto page = std::make_shared<VNKUserAgreementViewController>();
  std::weak_ptr<VNKUserAgreementViewController> weak = page;
  auto close = platform::ui::BarButtonItem::withImage(platform::ui::Image::named("ic_cancel"), [weak] {
    if (auto self = weak.lock()) self->nextBtnDidTap();
  });
  page->navigationItem().setRightBarButtonItem(close);
  return page;
}

VNKUserAgreementViewController::VNKUserAgreementViewController() {
  // The margin covers both sides together: a screen 375 points wide gives a popup 335 wide.
  setPreferredContentSize(
      platform::ui::Size{platform::ui::Screen::mainBounds().width() - kSideMargin, kContentHeight});
  navigationItem().setLeftBarButtonItem(
      platform::ui::BarButtonItem::withCustomView(std::make_shared<platform::ui::View>()));
  setTitle("用户协议");
}

VNKUserAgreementViewController::~VNKUserAgreementViewController() {
  // Both members are still unset when the view was never loaded, so there is nothing to remove
  // then.
  if (webView_ && progressObserver_) webView_->removeEstimatedProgressObserver(progressObserver_);
}

void VNKUserAgreementViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  view()->addSubview(webView());
  // Made with the page's frame of this moment, the full screen; the page is then given the popup's content
  // box, and the page inside the box keeps to it.
  webView()->makeConstraints([](platform::ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
}

std::shared_ptr<platform::web::WebView> VNKUserAgreementViewController::webView() {
  // The load, the spinner and the observer belong to the first call; later calls only return the
  // same view.
  if (webView_) return webView_;
  webView_ = platform::web::WebView::make(view()->frame(), QVPortalWebConfiguration::make());
  webView_->setOpaque(false);

  platform::URLRequest request;
  request.url = VNKUserLoginModel::shareVNKUserLogin().agreement();
  QVPortalCookies::addCookieHeader(request);
  webView_->loadRequest(request);
  QVExtension::qv_showProgressHUDAddedToView(view());
  std::weak_ptr<VNKUserAgreementViewController> weak = sharedAs<VNKUserAgreementViewController>();
  // The reported value is ignored: the main queue reads the current progress again, and a page
  // that is gone by then is skipped.
  progressObserver_ = webView_->addEstimatedProgressObserver([weak](double) {
    platform::DispatchQueue::main().async([weak] {
      if (auto self = weak.lock()) self->progressDidChange();
    });
  });
  return webView_;
}

void VNKUserAgreementViewController::progressDidChange() {
  if (webView_ && webView_->estimatedProgress() >= 1.0) QVExtension::qv_hideHUDForView(view());
}

void VNKUserAgreementViewController::nextBtnDidTap() {
  if (auto popup = platform::ui::PopupController::of(*this)) popup->dismiss();
}

VNKUserAgreementViewController::PopupPtr VNKUserAgreementViewController::popUserAgreement(
    const std::shared_ptr<platform::ui::ViewController>& screen, std::function<void()> closePopView) {
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>(
      [closePopView = std::move(closePopView)](platform::ui::GestureRecognizer&) { closePopView(); });
  auto popup = std::make_shared<platform::ui::PopupController>(make());
  popup->setStyle(platform::ui::PopupController::Style::FormSheet);
  auto box = popup->containerView();
  box->setCornerRadius(kCornerRadius);
  // Without clipping, the page inside would draw over the rounded corners.
  box->setClipsToBounds(true);
  box->setBackgroundColor(kPopupColor);
  // The tap sits on the dim alone, so touches on the agreement itself do not close it.
  popup->backgroundView()->addGestureRecognizer(tap);
  popup->presentInViewController(screen);
  return popup;
}

void VNKUserAgreementViewController::closePopView(const PopupPtr& popup) {
  if (popup) popup->popViewController(true);
}
