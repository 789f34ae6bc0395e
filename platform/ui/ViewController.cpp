/*
 * Loads a controller's root view on first use, links controllers into containers and
 * presentations, and turns views coming and going into appear and disappear callbacks.
 * Presentation links sit on root ancestors, so a page inside a container presents and dismisses
 * through the outermost one. Presenting and dismissing are bracketed by beginAppearanceTransition
 * and endAppearanceTransition, which keep a state per controller and pass the change on to
 * children.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <cassert>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform::ui {

ViewController::ViewController() {
  assert(isMainThread());
}

ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
  assert(isMainThread());
  // The flag stops recursion: view() called within loadView before setView returns null. By
  // viewDidLoad the view is set, so there it returns the view.
  if (!view_ && !loadingView_) {
    auto keep = sharedAs<ViewController>();
    loadingView_ = true;
    loadView();
    if (!view_) setView(std::make_shared<View>(Screen::mainBounds()));
    loadingView_ = false;
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (view_) view_->controller_.reset();
  view_ = std::move(view);
  if (view_) view_->controller_ = sharedAs<ViewController>();
}

void ViewController::loadView() {
  const auto file = interfaceFileName();
  if (!file.empty()) {
    InterfaceBindings bindings;
    bindInterface(bindings);
    auto loaded = InterfaceFile::load(file, bindings);
    if (loaded) {
      auto root = loaded.value();
      root->setFrame(Screen::mainBounds());
      setView(root);
      return;
    }
    // Falls through to the plain view, so the screen still has a view and the error can be read
    // afterwards.
    interfaceError_ = loaded.error();
    debugLog("ui: interface file " + file + " did not load: " + loaded.error().description);
  }
  setView(std::make_shared<View>(Screen::mainBounds()));
}

void ViewController::setTitle(std::string title) {
  title_ = std::move(title);
  navigationItem_->setTitle(title_);
  tabBarItem_->setTitle(title_);
}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
  if (!child || child.get() == this) return;
  if (child->parentViewController().get() == this) return;
  child->removeFromParentViewController();
  children_.push_back(child);
  // Set before didAddChild, so the hook can already walk up from the child. Placing the child's
  // view is not done here.
  child->parent_ = sharedAs<ViewController>();
  didAddChild(child);
}

void ViewController::removeFromParentViewController() {
  auto parent = parentViewController();
  if (!parent) return;
  auto keep = sharedAs<ViewController>();
  std::erase_if(parent->children_, [this](const auto& c) { return c.get() == this; });
  parent_.reset();
}

std::shared_ptr<ViewController> ViewController::rootAncestor() {
  auto vc = sharedAs<ViewController>();
  while (auto up = vc->parentViewController()) vc = up;
  return vc;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  auto self = std::const_pointer_cast<ViewController>(sharedAs<ViewController>());
  return self->rootAncestor()->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  auto self = std::const_pointer_cast<ViewController>(sharedAs<ViewController>());
  return self->rootAncestor()->presenting_.lock();
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           Completion completion) {
  assert(isMainThread());
  // The refusals from here on come before any link is written, and none of them runs the
  // completion.
  if (!controller) return;
  auto host = rootAncestor();
  if (host->presented_) {
    debugLog("ui: a controller that presents one cannot present another");
    return;
  }
  auto window = host->view_ ? host->view_->window() : nullptr;
  if (!window) {
    debugLog("ui: cannot present from a controller whose view is not in a window");
    return;
  }
  if (controller->parentViewController() || controller->isBeingPresented()) return;
  // Linked before view() loads, so viewDidLoad can already ask for presentingViewController.
  host->presented_ = controller;
  controller->presenting_ = host;
  const bool coversPresenter = controller->presentationStyle_ == PresentationStyle::FullScreen;
  // Only a full-screen controller takes the presenter off display. The order is then: presenter
  // will disappear, new one will appear and did appear, presenter did disappear.
  if (coversPresenter) host->beginAppearanceTransition(false, animated);
  auto view = controller->view();
  view->setFrame(window->bounds());
  window->addSubview(view);
  controller->beginAppearanceTransition(true, animated);
  controller->endAppearanceTransition();
  if (coversPresenter) host->endAppearanceTransition();
  if (completion) completion();
}

void ViewController::dismissViewController(bool animated, Completion completion) {
  assert(isMainThread());
  auto keep = sharedAs<ViewController>();
  auto host = rootAncestor();
  // When A presents B and B presents C, dismissing from B takes away C and leaves B.
  if (host->presented_) {
    host->dismissPresented(animated);
  } else if (auto presenter = host->presenting_.lock()) {
    presenter->dismissPresented(animated);
  }
  // Runs even when there was nothing to dismiss.
  if (completion) completion();
}

void ViewController::dismissPresented(bool animated) {
  // The local copy keeps the controller alive after presented_ is reset. If A presents B and B
  // presents C, both full screen, C leaves first and B gets its appear callbacks, then its
  // disappear ones.
  auto presented = presented_;
  if (!presented) return;
  auto keep = sharedAs<ViewController>();
  // What the presented one presents goes first, as on the phone.
  presented->dismissPresented(animated);
  const bool coversPresenter = presented->presentationStyle_ == PresentationStyle::FullScreen;
  presented->beginAppearanceTransition(false, animated);
  if (coversPresenter) beginAppearanceTransition(true, animated);
  if (presented->view_) presented->view_->removeFromSuperview();
  presented->endAppearanceTransition();
  if (coversPresenter) endAppearanceTransition();
  // Cut only after the callbacks, so viewDidDisappear can still find the presenter.
  presented_.reset();
  presented->presenting_.reset();
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  auto keep = sharedAs<ViewController>();
  if (appearing) {
    // A repeated begin is dropped, but a reversal is accepted before the first change has ended:
    // Appearing goes straight to Disappearing, without viewDidAppear.
    if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
    // Loading first puts viewDidLoad ahead of viewWillAppear.
    view();
    appearance_ = Appearance::Appearing;
    viewWillAppear(animated);
  } else {
    if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared) return;
    appearance_ = Appearance::Disappearing;
    viewWillDisappear(animated);
  }
  lastAnimated_ = animated;
  for (auto& child : std::vector(children_)) {
    // Reads view_ directly, so a child whose view was not loaded yet is not made to load it.
    if (child->view_ && view_ && child->view_->isDescendantOf(*view_))
      child->beginAppearanceTransition(appearing, animated);
  }
}

void ViewController::endAppearanceTransition() {
  auto keep = sharedAs<ViewController>();
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(lastAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(lastAnimated_);
  } else {
    return;
  }
  // Needs no test of the tree: a child that did not begin is settled and returns at once, and one
  // whose view has since left still gets its closing callback.
  for (auto& child : std::vector(children_)) child->endAppearanceTransition();
}

}  // namespace platform::ui
