#include "platform/ui/SegmentedControl.h"

#include "platform/ui/TextMetrics.h"

namespace platform::ui {

SegmentedControl::SegmentedControl(std::vector<std::string> titles) : titles_(std::move(titles)) {}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  selected_ = index >= 0 && static_cast<size_t>(index) < titles_.size() ? index : kNoSegment;
}

void SegmentedControl::selectSegment(int index) {
  const int before = selected_;
  setSelectedSegmentIndex(index);
  if (selected_ != before) sendActions(ControlEvent::ValueChanged);
}

SegmentedControl::TextAttributes SegmentedControl::titleTextAttributes(ControlState state) const {
  if (auto it = attributes_.find(state); it != attributes_.end()) return it->second;
  if (auto it = attributes_.find(ControlState::Normal); it != attributes_.end()) return it->second;
  return {};
}

Rect SegmentedControl::indicatorFrame() const {
  if (selected_ == kNoSegment || titles_.empty()) return Rect{};
  const double segment = frame().width() / titles_.size();
  const auto attrs = titleTextAttributes(ControlState::Selected);
  const Font font = attrs.font.value_or(Font::systemFont(13));
  const double textWidth = TextMetrics::measure(titles_[selected_], font).width;
  const double x = segment * selected_ + (segment - textWidth) / 2;
  const Rect stripe(x, frame().height() - indicatorHeight_, textWidth, indicatorHeight_);
  return stripe.offsetBy((indicatorInsets_.left - indicatorInsets_.right) / 2,
                         indicatorInsets_.top - indicatorInsets_.bottom);
}

void SegmentedControl::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  Control::describe(out);
  std::string titles;
  for (const auto& t : titles_) titles += (titles.empty() ? "" : "|") + t;
  out.emplace_back("segments", titles);
  out.emplace_back("selected", std::to_string(selected_));
}

}  // namespace platform::ui
