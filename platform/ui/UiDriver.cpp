#include "platform/ui/UiDriver.h"

#include <cstdio>
#include <functional>
#include <sstream>

#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowHud.h"

namespace platform::ui {

namespace {

Status refused(const std::string& why) {
  return Error::make("UiDriver", 1, why);
}

void walk(const std::shared_ptr<View>& v, const std::function<void(const std::shared_ptr<View>&)>& visit) {
  visit(v);
  for (const auto& sub : std::vector(v->subviews())) walk(sub, visit);
}

std::string number(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}

}  // namespace

std::shared_ptr<Window> UiDriver::window() const {
  return Application::shared().keyWindow();
}

std::vector<std::shared_ptr<View>> UiDriver::findAll(const std::function<bool(const View&)>& match) const {
  std::vector<std::shared_ptr<View>> out;
  if (auto w = window()) {
    walk(w, [&](const std::shared_ptr<View>& v) {
      if (match(*v)) out.push_back(v);
    });
  }
  return out;
}

std::shared_ptr<View> UiDriver::find(const std::string& identifier) const {
  auto all = findAll([&](const View& v) { return v.identifier() == identifier; });
  for (auto& v : all) {
    if (v->isVisibleInTree()) return v;
  }
  return all.empty() ? nullptr : all.front();
}

std::shared_ptr<View> UiDriver::findByTitle(const std::string& title) const {
  auto all = findAll([&](const View& v) {
    if (auto* b = dynamic_cast<const Button*>(&v)) return b->currentTitle() == title;
    if (auto* l = dynamic_cast<const Label*>(&v)) {
      // A button's own title label is found as the button.
      auto parent = l->superview();
      return l->text() == title && !std::dynamic_pointer_cast<Button>(parent);
    }
    return false;
  });
  for (auto& v : all) {
    if (v->isVisibleInTree()) return v;
  }
  return all.empty() ? nullptr : all.front();
}

std::optional<std::string> UiDriver::whyUntouchable(const View& view) const {
  return TouchDispatcher::whyUntouchable(view);
}

Status UiDriver::tap(const std::shared_ptr<View>& view) {
  if (!view) return refused("no such view");
  return TouchDispatcher::tap(view, Point{view->bounds().midX(), view->bounds().midY()});
}

Status UiDriver::tap(const std::string& identifierOrTitle) {
  auto v = find(identifierOrTitle);
  if (!v) v = findByTitle(identifierOrTitle);
  if (!v) return refused("no view named or titled \"" + identifierOrTitle + "\"");
  return tap(v);
}

Status UiDriver::tapAt(Point point) {
  return TouchDispatcher::tapAt(window(), point);
}

Status UiDriver::tapBarItem(const BarButtonItemPtr& item) {
  if (!item) return refused("no such bar item");
  // Where the bar shows the item, through the one hit-test: what lies there takes the tap.
  const auto view = item->view();
  if (!view) return refused("a space shows nothing to tap");
  if (!view->window() || !view->isVisibleInTree()) return refused("no bar shows the item");
  const Rect frame = view->convertRectToView(view->bounds(), nullptr);
  return tapAt(Point{frame.midX(), frame.midY()});
}

Status UiDriver::typeInto(const std::shared_ptr<TextField>& field, const std::string& text) {
  if (!field) return refused("no such field");
  if (auto s = tap(field); !s) return s;
  return type(text);
}

Status UiDriver::type(const std::string& text) {
  auto field = std::dynamic_pointer_cast<TextField>(Responder::currentFirstResponder());
  if (!field) return refused("no field is being edited");
  field->insertText(text);
  return okStatus();
}

Status UiDriver::pressReturn() {
  auto field = std::dynamic_pointer_cast<TextField>(Responder::currentFirstResponder());
  if (!field) return refused("no field is being edited");
  field->pressReturn();
  return okStatus();
}

Status UiDriver::pan(Point start, Point translation, Point velocity) {
  return TouchDispatcher::pan(window(), start, translation, velocity);
}

std::vector<std::string> UiDriver::visibleToasts() const {
  std::vector<std::string> out;
  for (const auto& t : WindowHud::shared().visibleToasts()) out.push_back(t.text);
  return out;
}

const std::vector<std::string>& UiDriver::toastHistory() const {
  return WindowHud::shared().toastHistory();
}

Status UiDriver::tapToast(size_t index) {
  const auto& toasts = WindowHud::shared().visibleToasts();
  if (index >= toasts.size()) return refused("no such toast");
  WindowHud::shared().touchToast(toasts[index].id);
  return okStatus();
}

std::shared_ptr<AlertController> UiDriver::alert() const {
  auto w = window();
  if (!w || !w->rootViewController()) return nullptr;
  std::shared_ptr<AlertController> found;
  for (auto vc = w->rootViewController()->presentedViewController(); vc; vc = vc->presentedViewController()) {
    if (auto a = std::dynamic_pointer_cast<AlertController>(vc)) found = a;
  }
  return found;
}

Status UiDriver::tapAlertAction(const std::string& title) {
  auto a = alert();
  if (!a) return refused("no alert is shown");
  if (WindowHud::shared().spinnerMasksTouches()) return refused("the spinner's mask takes every touch");
  for (const auto& action : a->actions()) {
    if (action->title() == title) {
      a->tapAction(action);
      return okStatus();
    }
  }
  return refused("the alert has no action \"" + title + "\"");
}

std::vector<std::shared_ptr<ProgressOverlay>> UiDriver::overlays(const std::shared_ptr<View>& on) const {
  std::vector<std::shared_ptr<ProgressOverlay>> out;
  auto root = on ? on : std::static_pointer_cast<View>(window());
  if (!root) return out;
  if (on) {
    for (const auto& sub : on->subviews()) {
      if (auto o = std::dynamic_pointer_cast<ProgressOverlay>(sub); o && o->isShown()) out.push_back(o);
    }
    return out;
  }
  walk(root, [&](const std::shared_ptr<View>& v) {
    if (auto o = std::dynamic_pointer_cast<ProgressOverlay>(v); o && o->isShown()) out.push_back(o);
  });
  return out;
}

std::string UiDriver::dump(const View& root) {
  std::ostringstream out;
  std::function<void(const View&, int)> line = [&](const View& v, int depth) {
    out << std::string(depth * 2, ' ') << v.className();
    if (!v.identifier().empty()) out << "#" << v.identifier();
    const Rect f = v.frame();
    out << " (" << number(f.x()) << "," << number(f.y()) << "," << number(f.width()) << ","
        << number(f.height()) << ")";
    if (v.isHidden()) out << " hidden";
    std::vector<std::pair<std::string, std::string>> props;
    v.describe(props);
    for (const auto& [k, val] : props) out << " " << k << "=\"" << val << "\"";
    out << "\n";
    for (const auto& sub : v.subviews()) line(*sub, depth + 1);
  };
  line(root, 0);
  return out.str();
}

std::string UiDriver::dump() const {
  auto w = window();
  return w ? dump(*w) : std::string();
}

}  // namespace platform::ui
