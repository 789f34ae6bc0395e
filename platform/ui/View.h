#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace platform::ui {

class Window;
class ViewController;
class GestureRecognizer;
class LayoutConstraint;
class ConstraintMaker;

// A rectangle of the view tree: geometry, appearance flags and subviews. The tree is a model only; a
// renderer draws it. Subviews are owned by their superview, which each of them holds weakly. Main thread
// only.
class View : public Responder {
 public:
  View();
  explicit View(Rect frame);
  ~View() override;

  // The name of the kind, for tree dumps ("View", "Button", ...).
  virtual std::string className() const { return "View"; }

  Rect frame() const { return frame_; }
  virtual void setFrame(Rect frame);
  // Origin is always (0, 0) here: no view scrolls its own coordinate space except a scroll view's offset.
  Rect bounds() const { return Rect(boundsOrigin_, frame_.size); }
  void setBounds(Rect bounds);
  Point center() const { return Point{frame_.midX(), frame_.midY()}; }
  void setCenter(Point c);

  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  double alpha() const { return alpha_; }
  void setAlpha(double a);
  const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<Color> c);
  bool isUserInteractionEnabled() const { return userInteraction_; }
  void setUserInteractionEnabled(bool on) { userInteraction_ = on; }
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double r);
  bool clipsToBounds() const { return clips_; }
  void setClipsToBounds(bool on);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // A name for tests and dumps (interface files set it to the outlet's name).
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string id) { identifier_ = std::move(id); }

  // Tree. Adding a view that has a superview moves it.
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  std::shared_ptr<View> superview() const { return superview_.lock(); }
  void addSubview(const std::shared_ptr<View>& view);
  void insertSubview(const std::shared_ptr<View>& view, size_t index);
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  void removeFromSuperview();
  bool isDescendantOf(const View& ancestor) const;
  // The window at the top of this view's tree, if the tree has one.
  std::shared_ptr<Window> window() const;
  std::shared_ptr<View> viewWithTag(int tag);

  // Not hidden, not transparent, and so for every ancestor.
  bool isVisibleInTree() const;

  // Points between coordinate spaces of views of one tree (nullptr: the root of the tree).
  Point convertPointToView(Point p, const View* to) const;
  Rect convertRectToView(Rect r, const View* to) const;
  // The deepest visible, touchable descendant containing p (in this view's coordinates), or nothing.
  virtual std::shared_ptr<View> hitTest(Point p);

  // Resigns the first responder when it is this view or one of its descendants. Returns whether editing
  // ended (there was nothing to end, or it resigned).
  bool endEditing(bool force);

  // Painting: every change to what a renderer draws of this view (its frame, looks, content or list of
  // subviews) marks it and tells the window of its tree, which paints it again, with what lies inside it, at
  // its next frame. Subclasses call it from their own setters.
  void setNeedsDisplay();
  bool needsDisplay() const { return needsDisplay_; }
  // The renderer has taken the view's change into its next picture.
  void didDisplay() { needsDisplay_ = false; }

  // Layout: a pass runs layoutSubviews on the views that asked, on the next turn of the main queue for views
  // in a window, or at layoutIfNeeded.
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  void layoutIfNeeded();
  virtual void layoutSubviews();
  // Size that fits the content; views without content keep their size.
  virtual Size sizeThatFits(Size available) const;
  void sizeToFit();

  // Frame-layout rules of this view, applied in its superview's layout pass (FrameLayout.h).
  // makeConstraints adds rules, remakeConstraints replaces them; both ask the superview for a layout pass.
  void makeConstraints(const std::function<void(ConstraintMaker&)>& build);
  void remakeConstraints(const std::function<void(ConstraintMaker&)>& build);
  const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
  void addConstraint(std::shared_ptr<LayoutConstraint> constraint);

  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestures_; }

  // The controller whose root view this is.
  std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }

  // One line of properties for dumps: "key=value" pairs beyond the common ones.
  virtual void describe(std::vector<std::pair<std::string, std::string>>& out) const;

 protected:
  virtual void didMoveToSuperview() {}
  // Sets a field the renderer draws from; only a real change asks for painting.
  template <typename T, typename U>
  void setDisplayed(T& field, U&& value) {
    if (field == value) return;
    field = std::forward<U>(value);
    setNeedsDisplay();
  }
  virtual void didMoveToWindow() {}

 private:
  friend class ViewController;
  void detachFromSuperview();
  void notifyMovedToWindow();
  View* root();
  void layoutTree();

  Rect frame_;
  Point boundsOrigin_;
  bool hidden_ = false;
  double alpha_ = 1;
  std::optional<Color> backgroundColor_;
  bool userInteraction_ = true;
  double cornerRadius_ = 0;
  bool clips_ = false;
  int tag_ = 0;
  std::string identifier_;
  bool needsLayout_ = true;
  bool layoutScheduled_ = false;
  bool needsDisplay_ = true;
  std::vector<std::shared_ptr<View>> subviews_;
  std::weak_ptr<View> superview_;
  std::weak_ptr<ViewController> controller_;
  std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
};

}  // namespace platform::ui
