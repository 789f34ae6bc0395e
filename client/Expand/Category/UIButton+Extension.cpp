/*
 * Styles buttons, stacks their image over their title and runs a countdown on them. The two layout
 * helpers work at once on the button passed in. The countdown lives on in a repeating timer, whose
 * firings share one locked state on the global queue and send each change of the button to the
 * main queue.
 */
#include "client/Expand/Category/UIButton+Extension.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/TextMetrics.h"

namespace UIButtonExtension {

using platform::ui::Color;
using platform::ui::ControlState;
using platform::ui::EdgeInsets;

void zj_SetBtnBorderRadius(Button& button) {
  button.setCornerRadius(5.0);
  button.setClipsToBounds(true);
}

void zj_VerticalImageAndTitleWithSpacing(Button& button, double spacing) {
  const auto image = button.imageView()->frame().size;
  const auto label = button.titleLabel();
  const auto title = label->frame().size;
  const float measured =
      static_cast<float>(platform::ui::TextMetrics::measure(label->text(), label->font()).width);
  const double textWidth = std::ceil(measured);
  // Takes the measured width when the label's frame is more than half a point too narrow for its
  // text. A text of 52.3 points rounds up to 53: a frame of 40 gives 53, while a frame of 52.8 is
  // kept.
  const double labelWidth = title.width + 0.5 < textWidth ? textWidth : title.width;
  button.setImageEdgeInsets(EdgeInsets{-(title.height + spacing), 0, 0, -labelWidth});
  button.setTitleEdgeInsets(EdgeInsets{0, -image.width, -(image.height + spacing), 0});
}

namespace {

// Shared by the timer's firings; the handle is set after the timer starts, and a firing that finds the
// countdown over before that leaves the cancel to the starter.
struct Countdown {
  std::mutex mutex;
  long remaining = 0;
  bool over = false;
  platform::Timer timer;
};

}  // namespace

void startTime(const std::shared_ptr<Button>& button, long count, const std::string& title,
               const std::string& waitTitle) {
  assert(platform::isMainThread());
  if (!button) return;
  const auto remembered = button->backgroundColor();
  button->setBackgroundColor(Color::lightGray());
  auto state = std::make_shared<Countdown>();
  // With a count of 3 the firings show 02 at once and 01 after one second, and the one after two
  // seconds restores the button.
  state->remaining = count - 1;
  std::weak_ptr<Button> weak = button;
  auto fire = [state, weak, title, waitTitle, remembered] {
    std::lock_guard lock(state->mutex);
    // A firing may still arrive after the one that ended the countdown; it must not post anything
    // more.
    if (state->over) return;
    // Only asks whether the button is gone. Locking the pointer here could make this queue the
    // last owner and destroy the view off the main thread.
    if (weak.expired()) {
      state->over = true;
      state->timer.cancel();
      return;
    }
    auto main = platform::DispatchQueue::main();
    if (state->remaining <= 0) {
      state->over = true;
      state->timer.cancel();
      main.async([weak, title, remembered] {
        if (auto b = weak.lock()) {
          b->setTitle(title, ControlState::Normal);
          b->setBackgroundColor(remembered);
          b->setUserInteractionEnabled(true);
        }
      });
      return;
    }
    char seconds[16];
    // The precision pads to two digits: 65 seconds left show as 05, and 60 as 00.
    std::snprintf(seconds, sizeof seconds, "%.2ld", state->remaining % 60);
    main.async([weak, text = waitTitle + "(" + seconds + ")"] {
      if (auto b = weak.lock()) {
        b->setTitle(text, ControlState::Normal);
        b->setUserInteractionEnabled(false);
      }
    });
    --state->remaining;
  };
  auto timer =
      platform::DispatchQueue::global().repeating(std::chrono::nanoseconds(0), std::chrono::seconds(1), fire);
  // The first firing has no delay and may run before the handle is stored. If it already ended the
  // countdown, its cancel could not reach this timer, so the cancel is made here.
  std::lock_guard lock(state->mutex);
  state->timer = timer;
  if (state->over) timer.cancel();
}

}  // namespace UIButtonExtension
