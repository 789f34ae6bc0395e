/*
 * Builds a view tree from a JSON description and connects it to the names a screen has declared in
 * InterfaceBindings. load reads the file and hands its text to loadText, which parses it and runs
 * a new InterfaceLoader. The loader builds all views, then applies the constraints, since these
 * may name any view, then checks that the declared names were used, and only then fills outlets
 * and attaches actions and delegates. A rejected document thus leaves the screen's own slots
 * untouched. Errors inside the loader travel as LoadFailure exceptions and stop at loadText.
 */
#include "platform/ui/InterfaceFile.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"

namespace platform::ui {

using nlohmann::json;

// The closure refers to the caller's slot, so the slot must outlive any load made with these
// bindings. Being weak, it does not keep the constraint alive. Declaring the same name again
// replaces the earlier slot.
void InterfaceBindings::constraintOutlet(const std::string& name, std::weak_ptr<LayoutConstraint>& slot) {
  constraintOutlets_[name] = [&slot](const std::shared_ptr<LayoutConstraint>& c) { slot = c; };
}

// Same lifetime rule for the slot, but this one shares ownership: the constraint lives for as long
// as the slot holds it.
void InterfaceBindings::constraintOutlet(const std::string& name, std::shared_ptr<LayoutConstraint>& slot) {
  constraintOutlets_[name] = [&slot](const std::shared_ptr<LayoutConstraint>& c) { slot = c; };
}

void InterfaceBindings::action(const std::string& name, Control::Action action) {
  actions_[name] = std::move(action);
}

// Held weakly, so declaring a delegate does not extend its life.
void InterfaceBindings::delegate(const std::string& name, std::weak_ptr<TextFieldDelegate> delegate) {
  delegates_[name] = std::move(delegate);
}

namespace {

// A malformed file is reported as this, caught at the top of the load and turned into an error value.
struct LoadFailure {
  // The place, then the problem, as in "root(View).subviews[0](Label).hidden: expected true or
  // false".
  std::string message;
};

// Being noreturn lets the value-returning helpers below end in a call to fail without a return
// statement.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw LoadFailure{where + ": " + what};
}

// Matching is exact, so "Left" is refused where "left" is listed. E is deduced when a ready map is
// passed, but a caller that writes the names as a braced list must give E itself.
template <typename E>
E enumFrom(const json& value, const std::map<std::string, E>& names, const std::string& where) {
  if (!value.is_string()) fail(where, "expected a name");
  auto it = names.find(value.get<std::string>());
  if (it == names.end()) fail(where, "unknown value \"" + value.get<std::string>() + "\"");
  return it->second;
}

// Integers and fractions both pass; a number in quotes does not.
double number(const json& v, const std::string& where) {
  if (!v.is_number()) fail(where, "expected a number");
  return v.get<double>();
}

std::string text(const json& v, const std::string& where) {
  if (!v.is_string()) fail(where, "expected a text");
  return v.get<std::string>();
}

bool flag(const json& v, const std::string& where) {
  if (!v.is_boolean()) fail(where, "expected true or false");
  return v.get<bool>();
}

// Tries a name, then hex text, then an array. A value that fits none of them falls through to the
// fail at the end.
Color color(const json& v, const std::string& where) {
  static const std::map<std::string, Color> named{
      {"white", Color::white()},         {"black", Color::black()}, {"clear", Color::clear()},
      {"lightGray", Color::lightGray()}, {"gray", Color::gray()},   {"darkGray", Color::darkGray()}};
  if (v.is_string()) {
    const auto s = v.get<std::string>();
    if (auto it = named.find(s); it != named.end()) return it->second;
    // Length and digits are checked before std::stoi runs, because its own exceptions are neither
    // LoadFailure nor json::exception and would escape loadText.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
      // "#FF8000" gives 255, 128, 0 and alpha 1. In "#FF800080" the last pair is 128, so alpha is
      // 128 / 255, about 0.5.
      return Color::rgb(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) / 255.0 : 1.0);
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    for (const auto& c : v) {
      if (!c.is_number()) fail(where, "expected numbers in the colour");
    }
    // The fourth element is the alpha itself, not a byte to be divided by 255 as in the hex form.
    return Color::rgb(v[0].get<int>(), v[1].get<int>(), v[2].get<int>(),
                      v.size() == 4 ? v[3].get<double>() : 1.0);
  }
  fail(where, "expected a colour (\"#RRGGBB\", a name or [r, g, b])");
}

Font font(const json& v, const std::string& where) {
  if (v.is_number()) return Font::systemFont(v.get<double>());
  if (v.is_object()) {
    // Fields left out keep the defaults of Font, so {"bold": true} changes the weight alone. An
    // unknown field fails the load, so a misspelt one does not pass unnoticed.
    Font f;
    for (const auto& [key, value] : v.items()) {
      if (key == "size") {
        f.pointSize = number(value, where + ".size");
      } else if (key == "bold") {
        f.bold = flag(value, where + ".bold");
      } else {
        fail(where, "unknown font field \"" + key + "\"");
      }
    }
    return f;
  }
  fail(where, "expected a font (a size or {\"size\", \"bold\"})");
}

Rect rect(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 4) fail(where, "expected [x, y, width, height]");
  return Rect(number(v[0], where), number(v[1], where), number(v[2], where), number(v[3], where));
}

// Serves both "attribute" and "toAttribute" of a constraint. A name added here also needs a case
// in the switch of applyConstraint, which otherwise leaves its target null.
const std::map<std::string, LayoutAttribute> kAttributes{
    {"left", LayoutAttribute::Left},       {"right", LayoutAttribute::Right},
    {"top", LayoutAttribute::Top},         {"bottom", LayoutAttribute::Bottom},
    {"width", LayoutAttribute::Width},     {"height", LayoutAttribute::Height},
    {"centerX", LayoutAttribute::CenterX}, {"centerY", LayoutAttribute::CenterY}};

// These are the keys of an "actions" object, as in {"touchUpInside": "save"}, where "save" is a
// declared action.
const std::map<std::string, ControlEvent> kEvents{{"touchUpInside", ControlEvent::TouchUpInside},
                                                  {"valueChanged", ControlEvent::ValueChanged},
                                                  {"editingDidBegin", ControlEvent::EditingDidBegin},
                                                  {"editingChanged", ControlEvent::EditingChanged},
                                                  {"editingDidEnd", ControlEvent::EditingDidEnd},
                                                  {"editingDidEndOnExit", ControlEvent::EditingDidEndOnExit}};

const std::map<std::string, TextAlignment> kAlignments{
    {"left", TextAlignment::Left}, {"center", TextAlignment::Center}, {"right", TextAlignment::Right}};

const std::map<std::string, TextFieldViewMode> kViewModes{{"never", TextFieldViewMode::Never},
                                                          {"whileEditing", TextFieldViewMode::WhileEditing},
                                                          {"unlessEditing", TextFieldViewMode::UnlessEditing},
                                                          {"always", TextFieldViewMode::Always}};

}  // namespace

// Serves a single document: ids, queued work and used names pile up in its members and are not
// cleared, so a second run on the same object would mix two files.
class InterfaceLoader {
 public:
  explicit InterfaceLoader(InterfaceBindings& b) : b_(b) {}

  std::shared_ptr<View> run(const json& doc) {
    if (!doc.is_object()) fail("file", "expected an object");
    for (const auto& [key, value] : doc.items()) {
      // Extra top-level fields are refused rather than ignored, as unknown keys are further down.
      if (key != "root") fail("file", "unknown field \"" + key + "\"");
    }
    if (!doc.contains("root")) fail("file", "no \"root\" view");
    auto root = build(doc["root"], "root");
    // ids_ is complete by now, so a rule may name a view that comes later in the file.
    for (auto& p : pendingConstraints_) applyConstraint(p.view, p.rule, p.where);
    checkAllUsed();
    // Past this point no check on the document remains. View outlets, actions and delegates were
    // queued during build and constraint outlets after it, so they are connected in that order.
    for (auto& connect : connections_) connect();
    return root;
  }

 private:
  // A rule kept back until the whole tree exists. The path is stored with it, so a late error
  // still points to its place in the file.
  struct PendingConstraint {
    std::shared_ptr<View> view;
    json rule;
    std::string where;
  };

  // Reads the fields that are constructor arguments, "segments" and "type", which is why build
  // skips them later. Without them a segmented control starts with no titles and a button is
  // Custom.
  std::shared_ptr<View> make(const std::string& cls, const json& node, const std::string& where) {
    if (cls == "View") return std::make_shared<View>();
    if (cls == "Label") return std::make_shared<Label>();
    if (cls == "ImageView") return std::make_shared<ImageView>();
    if (cls == "ScrollView") return std::make_shared<ScrollView>();
    if (cls == "TextField") return std::make_shared<TextField>();
    if (cls == "SegmentedControl") {
      std::vector<std::string> titles;
      if (node.contains("segments")) {
        if (!node["segments"].is_array()) fail(where + ".segments", "expected a list of titles");
        for (const auto& t : node["segments"]) titles.push_back(text(t, where + ".segments"));
      }
      return std::make_shared<SegmentedControl>(std::move(titles));
    }
    if (cls == "Button") {
      auto type = Button::Type::Custom;
      if (node.contains("type")) {
        type = enumFrom<Button::Type>(node["type"],
                                      {{"custom", Button::Type::Custom}, {"system", Button::Type::System}},
                                      where + ".type");
      }
      return std::make_shared<Button>(type);
    }
    fail(where, "unknown class \"" + cls + "\"");
  }

  // Works depth first: a child has its properties, ids and own subviews before it is added to its
  // parent. The path grows on the way down, so a label under the root is reported as
  // "root(View).subviews[0](Label)".
  std::shared_ptr<View> build(const json& node, const std::string& where) {
    if (!node.is_object()) fail(where, "expected a view object");
    if (!node.contains("class")) fail(where, "no \"class\"");
    const std::string cls = text(node["class"], where + ".class");
    auto view = make(cls, node, where);
    std::string here = where + "(" + cls + ")";
    // This json type keeps object keys sorted, so fields are applied in alphabetical order, not as
    // written in the file. "id" therefore comes before "outlet", and "constraints" before
    // "subviews".
    for (const auto& [key, value] : node.items()) {
      const std::string at = here + "." + key;
      if (key == "class" || key == "segments" || key == "type") continue;
      if (key == "subviews") {
        if (!value.is_array()) fail(at, "expected a list of views");
        for (size_t i = 0; i < value.size(); ++i) {
          // Array elements do keep their order, so subviews are added as listed.
          view->addSubview(build(value[i], here + ".subviews[" + std::to_string(i) + "]"));
        }
      } else if (key == "outlet") {
        bindOutlet(view, text(value, at), at);
      } else if (key == "id") {
        registerId(view, text(value, at), at);
      } else if (key == "actions") {
        bindActions(view, value, at);
      } else if (key == "delegate") {
        bindDelegate(view, text(value, at), at);
      } else if (key == "constraints") {
        if (!value.is_array()) fail(at, "expected a list of constraints");
        for (size_t i = 0; i < value.size(); ++i) {
          // Views named by the rule may not exist yet, siblings for instance, so the rule is
          // queued for run.
          pendingConstraints_.push_back({view, value[i], at + "[" + std::to_string(i) + "]"});
        }
      } else if (!viewProperty(*view, key, value, at) && !classProperty(view, key, value, at)) {
        // A known key with a bad value has already thrown inside the helpers, so what arrives here
        // is a key that neither of them knows.
        fail(at, "unknown property for " + cls);
      }
    }
    return view;
  }

  // Handles what any view accepts and returns false for a key it does not know. It is asked before
  // classProperty, so a name listed here hides the same name there.
  bool viewProperty(View& v, const std::string& key, const json& value, const std::string& at) {
    if (key == "frame") {
      v.setFrame(rect(value, at));
    } else if (key == "backgroundColor") {
      v.setBackgroundColor(color(value, at));
    } else if (key == "hidden") {
      v.setHidden(flag(value, at));
    } else if (key == "alpha") {
      v.setAlpha(number(value, at));
    } else if (key == "userInteractionEnabled") {
      v.setUserInteractionEnabled(flag(value, at));
    } else if (key == "cornerRadius") {
      v.setCornerRadius(number(value, at));
    } else if (key == "clipsToBounds") {
      v.setClipsToBounds(flag(value, at));
    } else if (key == "tag") {
      v.setTag(static_cast<int>(number(value, at)));
    } else {
      return false;
    }
    return true;
  }

  // The casts are not exclusive: a class derived from Control can take keys from the Control block
  // and from its own. A block that does not know the key must therefore fall through to the next
  // one, not return false.
  bool classProperty(const std::shared_ptr<View>& view, const std::string& key, const json& value,
                     const std::string& at) {
    if (auto label = std::dynamic_pointer_cast<Label>(view)) {
      // The comma runs the setter, drops its result and returns true, which tells build that the
      // key was handled.
      if (key == "text") return label->setText(text(value, at)), true;
      if (key == "font") return label->setFont(font(value, at)), true;
      if (key == "textColor") return label->setTextColor(color(value, at)), true;
      if (key == "textAlignment") return label->setTextAlignment(enumFrom(value, kAlignments, at)), true;
      if (key == "numberOfLines") return label->setNumberOfLines(static_cast<int>(number(value, at))), true;
    }
    if (auto image = std::dynamic_pointer_cast<ImageView>(view)) {
      // A picture that cannot be found does not fail the load; the view stays empty.
      if (key == "image") return image->setImageNamed(text(value, at)), true;
    }
    if (auto control = std::dynamic_pointer_cast<Control>(view)) {
      if (key == "enabled") return control->setEnabled(flag(value, at)), true;
      if (key == "selected") return control->setSelected(flag(value, at)), true;
    }
    if (auto button = std::dynamic_pointer_cast<Button>(view)) {
      if (key == "title") return button->setTitle(text(value, at), ControlState::Normal), true;
      if (key == "selectedTitle") return button->setTitle(text(value, at), ControlState::Selected), true;
      if (key == "titleColor") return button->setTitleColor(color(value, at), ControlState::Normal), true;
      if (key == "selectedTitleColor")
        return button->setTitleColor(color(value, at), ControlState::Selected), true;
      // Image::named gives null for a missing picture, and that null is passed on without a load
      // error.
      if (key == "image") return button->setImage(Image::named(text(value, at)), ControlState::Normal), true;
      if (key == "selectedImage")
        return button->setImage(Image::named(text(value, at)), ControlState::Selected), true;
      if (key == "font") return button->setFont(font(value, at)), true;
    }
    if (auto field = std::dynamic_pointer_cast<TextField>(view)) {
      if (key == "text") return field->setText(text(value, at)), true;
      if (key == "placeholder") return field->setPlaceholder(text(value, at)), true;
      if (key == "font") return field->setFont(font(value, at)), true;
      if (key == "textColor") return field->setTextColor(color(value, at)), true;
      if (key == "textAlignment") return field->setTextAlignment(enumFrom(value, kAlignments, at)), true;
      if (key == "secureTextEntry") return field->setSecureTextEntry(flag(value, at)), true;
      if (key == "clearButtonMode") return field->setClearButtonMode(enumFrom(value, kViewModes, at)), true;
      if (key == "keyboardType") {
        field->setKeyboardType(
            enumFrom<KeyboardType>(value,
                                   {{"default", KeyboardType::Default},
                                    {"asciiCapable", KeyboardType::ASCIICapable},
                                    {"numbersAndPunctuation", KeyboardType::NumbersAndPunctuation},
                                    {"numberPad", KeyboardType::NumberPad},
                                    {"phonePad", KeyboardType::PhonePad},
                                    {"decimalPad", KeyboardType::DecimalPad},
                                    {"emailAddress", KeyboardType::EmailAddress},
                                    {"url", KeyboardType::URL}},
                                   at));
        return true;
      }
      if (key == "returnKeyType") {
        field->setReturnKeyType(enumFrom<ReturnKeyType>(value,
                                                        {{"default", ReturnKeyType::Default},
                                                         {"go", ReturnKeyType::Go},
                                                         {"next", ReturnKeyType::Next},
                                                         {"done", ReturnKeyType::Done},
                                                         {"send", ReturnKeyType::Send},
                                                         {"search", ReturnKeyType::Search},
                                                         {"join", ReturnKeyType::Join}},
                                                        at));
        return true;
      }
      if (key == "borderStyle") {
        field->setBorderStyle(enumFrom<TextBorderStyle>(value,
                                                        {{"none", TextBorderStyle::None},
                                                         {"line", TextBorderStyle::Line},
                                                         {"bezel", TextBorderStyle::Bezel},
                                                         {"roundedRect", TextBorderStyle::RoundedRect}},
                                                        at));
        return true;
      }
    }
    if (auto scroll = std::dynamic_pointer_cast<ScrollView>(view)) {
      if (key == "contentSize") {
        if (!value.is_array() || value.size() != 2) fail(at, "expected [width, height]");
        // Written as [width, height], so [375, 900] is a content area 900 points high.
        return scroll->setContentSize(Size{number(value[0], at), number(value[1], at)}), true;
      }
    }
    if (auto segments = std::dynamic_pointer_cast<SegmentedControl>(view)) {
      if (key == "selectedIndex")
        return segments->setSelectedSegmentIndex(static_cast<int>(number(value, at))), true;
    }
    return false;
  }

  // emplace does not overwrite, so a second view with the same id is detected here and fails the
  // load. An identifier the view already has is kept.
  void registerId(const std::shared_ptr<View>& view, const std::string& id, const std::string& at) {
    if (!ids_.emplace(id, view).second) fail(at, "the name \"" + id + "\" is used twice");
    if (view->identifier().empty()) view->setIdentifier(id);
  }

  // Checks the name, the kind of view and single use at once, but leaves the assignment to the
  // queue. The caller's variable is thus not touched if a later part of the file turns out bad.
  void bindOutlet(const std::shared_ptr<View>& view, const std::string& name, const std::string& at) {
    auto it = b_.outlets_.find(name);
    if (it == b_.outlets_.end()) fail(at, "unknown outlet \"" + name + "\"");
    if (!it->second.fits(view)) fail(at, "outlet \"" + name + "\" does not take this kind of view");
    if (!usedOutlets_.insert(name).second) fail(at, "outlet \"" + name + "\" connected twice");
    // Replaces an identifier set from "id", which was handled earlier because of the key order.
    view->setIdentifier(name);
    // Lets constraints refer to the view by its outlet name too. The result is not checked, since
    // a view may carry the same text as id and outlet.
    ids_.emplace(name, view);
    auto assign = it->second.assign;
    // Captures copies of the function and the view pointer, not the iterator, which is gone when
    // the queue runs.
    connections_.push_back([assign, view] { assign(view); });
  }

  void bindActions(const std::shared_ptr<View>& view, const json& value, const std::string& at) {
    auto control = std::dynamic_pointer_cast<Control>(view);
    if (!control) fail(at, "only controls send actions");
    if (!value.is_object()) fail(at, "expected {\"event\": \"action\"}");
    for (const auto& [event, name] : value.items()) {
      // The event is an object key and so a plain string; it is wrapped in json because enumFrom
      // takes a json value.
      const auto e = enumFrom(json(event), kEvents, at);
      const std::string action = text(name, at + "." + event);
      auto it = b_.actions_.find(action);
      if (it == b_.actions_.end()) fail(at, "unknown action \"" + action + "\"");
      // Inserting a name twice is fine here: unlike an outlet, one action may serve several
      // controls.
      usedActions_.insert(action);
      auto fn = it->second;
      connections_.push_back([control, e, fn] { control->addAction(e, fn); });
    }
  }

  // As with actions, several fields may share a delegate. The weak pointer is copied as it is,
  // without a check that its object still exists.
  void bindDelegate(const std::shared_ptr<View>& view, const std::string& name, const std::string& at) {
    auto field = std::dynamic_pointer_cast<TextField>(view);
    if (!field) fail(at, "only text fields take a delegate");
    auto it = b_.delegates_.find(name);
    if (it == b_.delegates_.end()) fail(at, "unknown delegate \"" + name + "\"");
    usedDelegates_.insert(name);
    auto d = it->second;
    connections_.push_back([field, d] { field->setDelegate(d); });
  }

  // Gathers the fields first and builds the constraint afterwards, because the choice depends on
  // their combination. For example {"attribute": "left", "to": "title", "toAttribute": "right",
  // "constant": 8} ties the view's left edge to the right edge of "title", offset by 8.
  void applyConstraint(const std::shared_ptr<View>& view, const json& rule, const std::string& at) {
    if (!rule.is_object()) fail(at, "expected a constraint object");
    std::optional<LayoutAttribute> attribute, toAttribute;
    std::shared_ptr<View> to;
    bool toSuperview = false;
    double constant = 0, multiplier = 1;
    std::optional<std::string> outlet;
    for (const auto& [key, value] : rule.items()) {
      if (key == "attribute") {
        attribute = enumFrom(value, kAttributes, at + ".attribute");
      } else if (key == "toAttribute") {
        toAttribute = enumFrom(value, kAttributes, at + ".toAttribute");
      } else if (key == "to") {
        const std::string name = text(value, at + ".to");
        // The word is tested before ids_, so a view whose id is "superview" cannot be reached by
        // that name.
        if (name == "superview") {
          toSuperview = true;
        } else {
          auto it = ids_.find(name);
          if (it == ids_.end()) fail(at, "no view named \"" + name + "\"");
          to = it->second;
        }
      } else if (key == "constant") {
        constant = number(value, at + ".constant");
      } else if (key == "multiplier") {
        multiplier = number(value, at + ".multiplier");
      } else if (key == "outlet") {
        outlet = text(value, at + ".outlet");
      } else {
        fail(at, "unknown constraint field \"" + key + "\"");
      }
    }
    if (!attribute) fail(at, "no \"attribute\"");
    // Width and height are the attributes that can stand alone as a fixed number; an edge or
    // centre needs something to relate to.
    const bool size = *attribute == LayoutAttribute::Width || *attribute == LayoutAttribute::Height;
    // Filled inside the block below and used after it, so makeConstraints has to run the block
    // before it returns.
    LayoutConstraintPtr made;
    view->makeConstraints([&](ConstraintMaker& make) {
      ConstraintTarget* target = nullptr;
      // The parser accepts just the eight names in kAttributes, and each has a case, so target is
      // set when the switch ends.
      switch (*attribute) {
        case LayoutAttribute::Left:
          target = &make.left();
          break;
        case LayoutAttribute::Right:
          target = &make.right();
          break;
        case LayoutAttribute::Top:
          target = &make.top();
          break;
        case LayoutAttribute::Bottom:
          target = &make.bottom();
          break;
        case LayoutAttribute::Width:
          target = &make.width();
          break;
        case LayoutAttribute::Height:
          target = &make.height();
          break;
        case LayoutAttribute::CenterX:
          target = &make.centerX();
          break;
        case LayoutAttribute::CenterY:
          target = &make.centerY();
          break;
      }
      // A named view comes first. Otherwise the rule relates to the superview, passed as null, if
      // it says so, if it sets an edge or centre, or if it gives "toAttribute". What is left is a
      // fixed size: {"attribute": "width", "constant": 44} takes the last branch, while
      // {"attribute": "left", "constant": 16} takes the middle one. Without "toAttribute" the same
      // attribute is used on both sides.
      if (to) {
        target->equalTo(to, toAttribute.value_or(*attribute));
      } else if (toSuperview || !size || toAttribute) {
        target->equalTo(nullptr, toAttribute.value_or(*attribute));
      } else {
        target->equalTo(constant);
      }
      target->multipliedBy(multiplier).offset(constant);
      made = target->constraint();
    });
    // Constraint outlets have their own table, so a view outlet's name is not found here.
    if (outlet) {
      auto it = b_.constraintOutlets_.find(*outlet);
      if (it == b_.constraintOutlets_.end()) fail(at, "unknown outlet \"" + *outlet + "\"");
      if (!usedConstraintOutlets_.insert(*outlet).second)
        fail(at, "outlet \"" + *outlet + "\" connected twice");
      auto assign = it->second;
      connections_.push_back([assign, made] { assign(made); });
    }
  }

  // A template because the declared maps hold different value types; just their names are compared
  // with the used set.
  template <typename M>
  static void requireUsed(const M& declared, const std::set<std::string>& used, const std::string& kind) {
    for (const auto& [name, unused] : declared) {
      if (!used.contains(name)) fail("file", kind + " \"" + name + "\" is not connected");
    }
  }

  // Covers names the screen declared but the file left out. The opposite case, a name in the file
  // that was not declared, has already failed at the place where it was used.
  void checkAllUsed() {
    requireUsed(b_.outlets_, usedOutlets_, "outlet");
    requireUsed(b_.constraintOutlets_, usedConstraintOutlets_, "outlet");
    requireUsed(b_.actions_, usedActions_, "action");
    requireUsed(b_.delegates_, usedDelegates_, "delegate");
  }

  InterfaceBindings& b_;
  // Holds ids and outlet names alike; both can be the "to" of a constraint.
  std::map<std::string, std::shared_ptr<View>> ids_;
  std::vector<PendingConstraint> pendingConstraints_;
  std::vector<std::function<void()>> connections_;
  std::set<std::string> usedOutlets_, usedConstraintOutlets_, usedActions_, usedDelegates_;
};

// Error code 1 means the text is not JSON, and 2 that the JSON does not describe a valid
// interface; load adds 3 for a file that is missing or unreadable.
Result<std::shared_ptr<View>> InterfaceFile::loadText(const std::string& text, InterfaceBindings& bindings) {
  // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return Error::make(kErrorDomain, 1, "not valid JSON");
  try {
    return InterfaceLoader(bindings).run(doc);
  } catch (const LoadFailure& f) {
    return Error::make(kErrorDomain, 2, f.message);
  } catch (const json::exception& e) {
    return Error::make(kErrorDomain, 2, e.what());
  }
}

Result<std::shared_ptr<View>> InterfaceFile::load(const std::string& name, InterfaceBindings& bindings) {
  auto path = Bundle::main().pathForResource("ui/" + name + ".json");
  if (!path) return Error::make(kErrorDomain, 3, "no interface file \"" + name + "\"");
  std::ifstream in(*path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  // A stream that could not be opened is neither good nor at its end, so it is reported here
  // rather than parsed as empty text.
  if (!in.good() && !in.eof())
    return Error::make(kErrorDomain, 3, "cannot read interface file \"" + name + "\"");
  auto result = loadText(buffer.str(), bindings);
  // Keeps the code and puts the file's name in front, giving for example "login:
  // root(View).hidden: expected true or false".
  if (!result)
    return Error::make(kErrorDomain, result.error().code, name + ": " + result.error().description);
  return result;
}

// Returns names in the form load takes: "settings/profile.json" under the ui folder becomes
// "settings/profile". Files with another extension are passed over.
std::vector<std::string> InterfaceFile::shippedNames() {
  std::vector<std::string> names;
  const auto dir = Bundle::main().resourcesPath() / "ui";
  for (const auto& rel : Bundle::listRecursive(dir)) {
    std::filesystem::path p(rel);
    if (p.extension() == ".json") names.push_back(p.replace_extension().string());
  }
  return names;
}

}  // namespace platform::ui
