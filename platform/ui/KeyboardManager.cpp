/*
 * Works out the keyboard toolbar's state from the current first responder at each call; no field
 * is remembered, so there is nothing to update when editing moves. The stored switches decide
 * whether the toolbar counts and whether an outside touch ends editing. Previous and next share
 * one step, which searches the editing field's window.
 */
#include "platform/ui/KeyboardManager.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace platform::ui {

KeyboardManager& KeyboardManager::shared() {
  static KeyboardManager* manager = new KeyboardManager();
  return *manager;
}

std::shared_ptr<TextField> KeyboardManager::editingField() const {
  return std::dynamic_pointer_cast<TextField>(Responder::currentFirstResponder());
}

bool KeyboardManager::isToolbarShown() const {
  return enabled_ && autoToolbar_ && editingField() != nullptr;
}

std::string KeyboardManager::toolbarTitle() const {
  auto field = editingField();
  return isToolbarShown() && field ? field->placeholder() : std::string();
}

double KeyboardManager::coveredHeight() const {
  if (!editingField()) return 0;
  // 216 for the keyboard alone, 260 with the toolbar; the keyboard counts even while the manager
  // is disabled.
  return kKeyboardHeight + (isToolbarShown() ? kToolbarHeight : 0);
}

bool KeyboardManager::step(int direction) {
  auto field = editingField();
  if (!field) return false;
  auto window = field->window();
  if (!window) return false;
  std::vector<std::shared_ptr<TextField>> fields;
  std::function<void(const std::shared_ptr<View>&)> collect = [&](const std::shared_ptr<View>& v) {
    // The editing field is kept even if it is disabled or hidden, because its place in the list is
    // where the step starts from.
    if (auto tf = std::dynamic_pointer_cast<TextField>(v);
        tf && (tf == field || (tf->isEnabled() && tf->isVisibleInTree()))) {
      fields.push_back(tf);
    }
    for (const auto& sub : v->subviews()) collect(sub);
  };
  collect(window);
  // Fields may have different superviews, so their origins are converted to one common space
  // first. Any difference in y decides before x does: (200, 100) comes before (10, 101).
  std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) {
    const Point pa = a->convertPointToView(Point{}, nullptr);
    const Point pb = b->convertPointToView(Point{}, nullptr);
    return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
  });
  const auto it = std::find(fields.begin(), fields.end(), field);
  const auto index = (it - fields.begin()) + direction;
  // No wrapping: with three fields, next from index 2 gives 3 and returns false.
  if (index < 0 || index >= static_cast<long>(fields.size())) return false;
  return fields[index]->becomeFirstResponder();
}

bool KeyboardManager::goPrevious() {
  return step(-1);
}

bool KeyboardManager::goNext() {
  return step(1);
}

void KeyboardManager::done() {
  if (auto field = editingField()) field->resignFirstResponder();
}

void KeyboardManager::touchBegan(const View& hit) {
  if (!enabled_ || !resignOnTouchOutside_) return;
  auto field = editingField();
  if (!field || &hit == field.get() || hit.isDescendantOf(*field)) return;
  field->resignFirstResponder();
}

void KeyboardManager::reset() {
  *this = KeyboardManager();
}

}  // namespace platform::ui
