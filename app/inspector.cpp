// The inspector's rows (gathered once a frame from the scene and the published
// state), its navigation, its edits and its drawing with the immediate-mode GUI.
#include "app/inspector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "platform/input/kivo_controller.h"
#include "platform/input/kivo_input.h"

namespace app {

namespace {

using Controller = tv::kivo::console::api::KivoController;

// Drawing and visibleRows both measure with this height and margin; if one used other numbers,
// scrolling would stop too early or push the chosen row out of view.
constexpr float RowHeight = 20.0f;
constexpr float Margin = 8.0f;
constexpr int FontSize = 14;

// %g keeps six significant digits, so a row can show a rounded value: 1234567 reads 1.23457e+06.
// Edits start from the stored number, not from this text.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value == 0.0 ? 0.0 : value);  // never "-0"
  return text;
}

// The text is longer than its opening bracket only after the first part, which is how the
// separator is left out there: {1, 2.5} gives "(1, 2.5)".
std::string vector(std::initializer_list<float> parts) {
  std::string text = "(";
  for (const float part : parts) text += (text.size() > 1 ? ", " : "") + number(part);
  return text + ")";
}

std::string shown(const engine::FieldValue& value) {
  return std::visit(
      [](const auto& each) -> std::string {
        using T = std::decay_t<decltype(each)>;
        if constexpr (std::is_same_v<T, bool>) {
          return each ? "true" : "false";
        } else if constexpr (std::is_same_v<T, int>) {
          return std::to_string(each);
        } else if constexpr (std::is_same_v<T, double>) {
          return number(each);
        } else if constexpr (std::is_same_v<T, std::string_view>) {
          return "\"" + std::string(each) + "\"";
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
          return vector({each.x, each.y});
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
          return vector({each.x, each.y, each.z});
        } else {
          // Takes every alternative not named above, so it compiles only while each of those has
          // x, y, z and w.
          return vector({each.x, each.y, each.z, each.w});
        }
      },
      value);
}

// One component's published fields as rows; a setting is offered for editing
// only where editSetting would store it.
class RowWriter final : public engine::StateWriter {
 public:
  // Keeps references only, so a writer must not outlive the component or the row list;
  // collectFields makes one per component for a single publishState call.
  RowWriter(engine::Component& component, std::vector<Inspector::FieldRow>& rows)
      : component_(component), rows_(rows) {}

 protected:
  void write(std::string_view name, const engine::FieldValue& value, engine::FieldAccess access,
             const engine::FieldStorage* storage) override {
    Inspector::FieldRow row;
    // A handle rather than a pointer, because the component can be gone by the time a button edits
    // this row; edit checks for that.
    row.component = engine::Handle<engine::Component>(&component_);
    row.name = std::string(name);
    row.value = shown(value);
    row.readOnly = access == engine::FieldAccess::ReadOnly;
    // A value without storage, or with storage the component does not own, is still shown, but
    // editable stays unset and the row gets no buttons. Strings and vectors match none of the
    // three cases and end up the same way.
    if (storage != nullptr && component_.owns(storage->address, storage->size)) {
      if (const bool* flag = std::get_if<bool>(&value)) row.editable = *flag;
      if (const int* whole = std::get_if<int>(&value)) row.editable = *whole;
      if (const double* real = std::get_if<double>(&value)) row.editable = *real;
    }
    rows_.push_back(std::move(row));
  }

 private:
  engine::Component& component_;
  std::vector<Inspector::FieldRow>& rows_;
};

// A tenth of the value's order of magnitude, so a few steps make a visible change.
double stepFor(double value) {
  const double magnitude = std::abs(value);
  // 250 has magnitude 2, so it steps by 10; 1 steps by 0.1. Below 1 the step is fixed, which also
  // keeps zero away from log10. The step follows the current value, so up and down need not cancel
  // across a power of ten: 9.95 goes up to 10.05, then down by 1 to 9.05.
  return magnitude >= 1.0 ? std::pow(10.0, std::floor(std::log10(magnitude)) - 1.0) : 0.01;
}

engine::GuiStyle rowStyle(glm::vec4 text, glm::vec4 background, glm::vec4 hover) {
  engine::GuiStyle style;
  style.fontSize = FontSize;
  style.alignment = engine::GuiAlignment::MiddleLeft;
  style.padding = {4.0f, 1.0f};
  // A fully transparent background gets no texture at all. The focused look repeats the normal
  // one, so a row that was clicked does not keep a different look.
  style.normal = {background.a > 0.0f ? engine::plainTexture(background) : nullptr, text};
  style.hover = style.active = {engine::plainTexture(hover), text};
  style.focused = style.normal;
  return style;
}

bool pressed(int button) { return KivoSDK::KivoInput::GetButtonDown(button); }

Inspector::FieldRow heading(std::string text) {
  Inspector::FieldRow row;
  row.name = std::move(text);
  row.heading = true;
  return row;
}

// Neither read-only nor editable, so the row shows no mark and no buttons. It can still take the
// focus, but edit finds nothing to store for it.
Inspector::FieldRow plain(std::string name, std::string value) {
  Inspector::FieldRow row;
  row.name = std::move(name);
  row.value = std::move(value);
  return row;
}

}  // namespace

Inspector::Inspector(engine::Engine& engine) : engine_(engine) {
  setName("Inspector");
  const glm::vec4 light{0.92f, 0.92f, 0.92f, 1.0f}, none{0.0f};
  row_ = rowStyle(light, none, {0.3f, 0.3f, 0.3f, 0.8f});
  selectedRow_ = rowStyle({1.0f, 1.0f, 1.0f, 1.0f}, {0.15f, 0.35f, 0.7f, 0.9f}, {0.2f, 0.42f, 0.8f, 0.9f});
  dimRow_ = rowStyle({0.55f, 0.55f, 0.55f, 1.0f}, none, {0.3f, 0.3f, 0.3f, 0.8f});
  heading_ = rowStyle({1.0f, 0.85f, 0.4f, 1.0f}, none, none);
  readOnlyMark_ = rowStyle({0.6f, 0.6f, 0.6f, 1.0f}, none, none);
  focus_ = rowStyle(light, {0.15f, 0.35f, 0.7f, 0.6f}, {0.15f, 0.35f, 0.7f, 0.6f});
  // A copy of the standard button, so the smaller font and padding stay within the inspector.
  button_ = engine::GuiSkin::standard().button;
  button_.fontSize = FontSize;
  button_.padding = {2.0f, 0.0f};
}

// The key is read even while closed, or the inspector could not be opened. The order below
// matters: collectTree may choose the selection, collectFields reads it, and navigate moves
// through both lists.
void Inspector::onOverlayFrame() {
  if (engine_.input().keyDown(engine::KeyCode::F1)) open_ = !open_;
  if (!open_) return;
  collectTree();
  collectFields();
  navigate();
}

void Inspector::collectTree() {
  tree_.clear();
  // Walks depth first, each parent before its children, so list order is display order and depth
  // gives the indent. The lambda receives itself as a parameter because it has no name to call
  // itself by.
  auto visit = [this](auto& self, engine::SceneObject& object, int depth) -> void {
    tree_.push_back({engine::Handle<engine::SceneObject>(&object), depth});
    for (engine::SceneObject* child : object.children()) {
      if (!child->destroyed()) self(self, *child, depth + 1);
    }
  };
  for (engine::SceneObject* object : engine_.allObjects()) {
    if (object->parent() == nullptr) visit(visit, *object, 0);
  }
  // Falls back to the first row at the start and again whenever the selected object no longer
  // exists.
  if (!selected_ && !tree_.empty()) selected_ = tree_.front().object;
}

void Inspector::collectFields() {
  fields_.clear();
  engine::SceneObject* object = selected_.get();
  if (object == nullptr) return;
  const engine::Transform& transform = object->transform();
  const glm::vec3 position = transform.position(), angles = transform.eulerAngles(), scale = transform.localScale();
  fields_.push_back(heading("Transform"));
  fields_.push_back(plain("position", vector({position.x, position.y, position.z})));
  fields_.push_back(plain("rotation", vector({angles.x, angles.y, angles.z})));
  fields_.push_back(plain("scale", vector({scale.x, scale.y, scale.z})));
  for (const auto& component : object->components()) {
    if (component->destroyed()) continue;
    fields_.push_back(heading(component->typeName()));
    RowWriter writer(*component, fields_);
    component->publishState(writer);
  }
  // The focus is a bare index into a list that was just rebuilt. If components came or went it may
  // now lie past the end or on a heading, and it is then dropped.
  if (fieldFocus_ >= static_cast<int>(fields_.size()) || (fieldFocus_ >= 0 && fields_[fieldFocus_].heading)) {
    fieldFocus_ = -1;
  }
}

// Gives -1 when the selection is not in the tree. From there a step down selects row 0, while a
// step up asks for row -2, which select ignores.
int Inspector::selectedRow() const {
  for (size_t i = 0; i < tree_.size(); ++i) {
    if (tree_[i].object == selected_) return static_cast<int>(i);
  }
  return -1;
}

// Rows outside the tree are ignored, so stepping stops at either end instead of wrapping. Choosing
// the selected row again keeps its field focus and scroll position.
void Inspector::select(int row) {
  if (row < 0 || row >= static_cast<int>(tree_.size())) return;
  if (!(tree_[row].object == selected_)) {
    selected_ = tree_[row].object;
    fieldFocus_ = -1;
    fieldsFirst_ = 0;
    // Gathered again at once, because navigate may enter the field list in this same frame and
    // drawFields runs right after a click in the tree; both would otherwise use the previous
    // object's rows.
    collectFields();
  }
  const int visible = visibleRows(treePanel_);
  if (row < treeFirst_) treeFirst_ = row;
  // Scrolls just far enough to make the row the last visible one: with 10 visible rows, row 12
  // gives a first row of 3.
  if (visible > 0 && row >= treeFirst_ + visible) treeFirst_ = row - visible + 1;
}

void Inspector::moveFieldFocus(int step) {
  int row = fieldFocus_;
  // Skips headings and keeps the old focus if no field lies that way. With no focus (-1), a step
  // of +1 starts at row 0, the Transform heading, and lands on row 1; a step of -1 finds nothing.
  for (int next = row + step; next >= 0 && next < static_cast<int>(fields_.size()); next += step) {
    if (!fields_[next].heading) {
      row = next;
      break;
    }
  }
  if (row < 0) return;
  fieldFocus_ = row;
  const int visible = visibleRows(fieldsPanel_);
  if (row < fieldsFirst_ + 1) fieldsFirst_ = std::max(0, row - 1);  // keep its heading in view
  // Runs after the line above so that the focused row wins over its heading when only one row
  // fits.
  if (visible > 0 && row >= fieldsFirst_ + visible) fieldsFirst_ = row - visible + 1;
}

void Inspector::navigate() {
  if (panel_ == Panel::Tree) {
    if (pressed(Controller::BUTTON_DPAD_DOWN)) select(selectedRow() + 1);
    if (pressed(Controller::BUTTON_DPAD_UP)) select(selectedRow() - 1);
    if (pressed(Controller::BUTTON_DPAD_RIGHT) && !fields_.empty()) {
      panel_ = Panel::Fields;
      if (fieldFocus_ < 0) moveFieldFocus(+1);
    }
  } else {
    if (pressed(Controller::BUTTON_DPAD_DOWN)) moveFieldFocus(+1);
    if (pressed(Controller::BUTTON_DPAD_UP)) moveFieldFocus(-1);
    if (pressed(Controller::BUTTON_DPAD_LEFT)) panel_ = Panel::Tree;
    if (fieldFocus_ >= 0) {
      // A copy, because a stored edit rebuilds fields_ and would leave a reference dangling for
      // the calls below.
      const FieldRow row = fields_[fieldFocus_];
      // Limited to bools, since edit would otherwise step a number up; the shoulder buttons flip a
      // bool too, as edit ignores the direction for one.
      if (std::holds_alternative<bool>(row.editable) && pressed(Controller::BUTTON_P)) edit(row, +1);
      if (pressed(Controller::BUTTON_R1)) edit(row, +1);
      if (pressed(Controller::BUTTON_L1)) edit(row, -1);
    }
  }
  const glm::vec2 scroll = engine_.input().mouseScrollDelta();
  if (scroll.y != 0.0f) {
    const glm::vec2 mouse = engine_.gui().mousePosition();
    const int rows = scroll.y < 0.0f ? 3 : -3;  // wheel down shows later rows
    // The wheel scrolls whichever panel is under the mouse and leaves selection and focus alone.
    // The last row may be scrolled to the top; the inner max keeps the upper bound at 0 for an
    // empty list, as clamp needs.
    if (treePanel_.contains(mouse)) treeFirst_ = std::clamp(treeFirst_ + rows, 0, std::max(0, int(tree_.size()) - 1));
    if (fieldsPanel_.contains(mouse)) {
      fieldsFirst_ = std::clamp(fieldsFirst_ + rows, 0, std::max(0, int(fields_.size()) - 1));
    }
  }
}

// Computes the new value from the row as it was gathered: an int 5 with direction -1 is sent as 4,
// a double 250 with +1 as 260. Each branch passes on the type the field was published with.
void Inspector::edit(const FieldRow& row, int direction) {
  engine::Component* component = row.component.get();
  if (component == nullptr) return;
  bool stored = false;
  if (const bool* flag = std::get_if<bool>(&row.editable)) {
    stored = engine::editSetting(*component, row.name, !*flag);
  } else if (const int* whole = std::get_if<int>(&row.editable)) {
    stored = engine::editSetting(*component, row.name, *whole + direction);
  } else if (const double* real = std::get_if<double>(&row.editable)) {
    stored = engine::editSetting(*component, row.name, *real + direction * stepFor(*real));
  }
  // Refreshes the rows so that a later edit starts from the new value; this invalidates references
  // into fields_.
  if (stored) collectFields();
}

int Inspector::visibleRows(engine::GuiRect panel) const {
  // Takes off the title row and both margins, then drops a partly fitting row: a height of 400
  // gives 364 / 20, so 18. A panel too low for one row gives 0, which callers test before
  // scrolling down.
  return std::max(0, static_cast<int>((panel.height - RowHeight - 2.0f * Margin) / RowHeight));
}

void Inspector::onOverlayGui() {
  if (!open_) return;
  engine::Gui& gui = engine_.gui();
  const glm::vec2 screen = gui.screenSize();
  const float treeWidth = std::floor(screen.x * 0.3f);
  // Recomputed on each draw to follow the screen size, and stored because navigate and select need
  // the rectangles for scrolling. A 1280 by 720 screen gives a tree 384 wide at x 8 and fields 872
  // wide at x 400, with 8 left at the right edge.
  treePanel_ = {Margin, Margin, treeWidth, screen.y - 2.0f * Margin};
  fieldsPanel_ = {2.0f * Margin + treeWidth, Margin, screen.x - 3.0f * Margin - treeWidth, screen.y - 2.0f * Margin};
  drawTree(gui, treePanel_);
  drawFields(gui, fieldsPanel_);
}

void Inspector::drawTree(engine::Gui& gui, engine::GuiRect panel) {
  gui.box(panel, "");
  gui.label({panel.x + Margin, panel.y + Margin, panel.width - 2.0f * Margin, RowHeight},
            "Scene '" + engine_.activeSceneName() + "' (F1 closes)", &heading_);
  const int visible = visibleRows(panel);
  float y = panel.y + Margin + RowHeight;
  for (int i = treeFirst_; i < static_cast<int>(tree_.size()) && i < treeFirst_ + visible; ++i) {
    engine::SceneObject* object = tree_[i].object.get();
    // Skipped before y advances, so an object destroyed since the tree was gathered leaves no gap.
    if (object == nullptr) continue;
    const bool selected = tree_[i].object == selected_;
    // Dimming follows the whole parent chain but the [x] mark only the object itself, so a dim row
    // marked [x] is switched off by a parent. The selected style hides the dimming.
    const engine::GuiStyle& style = selected ? selectedRow_ : object->activeInHierarchy() ? row_ : dimRow_;
    const std::string text =
        std::string(2 * tree_[i].depth, ' ') + (object->activeSelf() ? "[x] " : "[ ] ") + object->name();
    if (gui.button({panel.x + Margin, y, panel.width - 2.0f * Margin, RowHeight}, text, &style)) {
      select(i);
      panel_ = Panel::Tree;
    }
    y += RowHeight;
  }
}

void Inspector::drawFields(engine::Gui& gui, engine::GuiRect panel) {
  gui.box(panel, "");
  engine::SceneObject* object = selected_.get();
  gui.label({panel.x + Margin, panel.y + Margin, panel.width - 2.0f * Margin, RowHeight},
            object != nullptr ? "'" + object->name() + "'" : "No object", &heading_);
  const float nameWidth = std::floor(panel.width * 0.4f), valueWidth = std::floor(panel.width * 0.35f);
  const float nameX = panel.x + Margin, valueX = nameX + nameWidth, editorX = valueX + valueWidth;
  // The editor gets what the two rounded columns leave: a panel 872 wide at x 400 has 348 for
  // names, 305 for values and 203 here.
  const float editorWidth = panel.xMax() - Margin - editorX;
  const int visible = visibleRows(panel);
  float y = panel.y + Margin + RowHeight;
  // The rows may change below when an editor is clicked; draw this frame's copy.
  const std::vector<FieldRow> rows = fields_;
  for (int i = fieldsFirst_; i < static_cast<int>(rows.size()) && i < fieldsFirst_ + visible; ++i) {
    const FieldRow& row = rows[i];
    if (row.heading) {
      gui.label({nameX, y, panel.width - 2.0f * Margin, RowHeight}, row.name, &heading_);
      y += RowHeight;
      continue;
    }
    if (i == fieldFocus_ && panel_ == Panel::Fields) {
      // Drawn before the labels so that it lies behind their text.
      gui.box({nameX, y, panel.width - 2.0f * Margin, RowHeight}, "", &focus_);
    }
    gui.label({nameX + 12.0f, y, nameWidth - 12.0f, RowHeight}, row.name, &row_);
    gui.label({valueX, y, valueWidth, RowHeight}, row.value, row.readOnly ? &readOnlyMark_ : &row_);
    const float half = std::floor(editorWidth / 2.0f);
    const float buttonY = y + 1.0f, buttonHeight = RowHeight - 2.0f;
    // Tested first, so a read-only field gets no buttons even when its storage made it editable.
    if (row.readOnly) {
      gui.label({editorX, y, editorWidth, RowHeight}, "read-only", &readOnlyMark_);
    } else if (std::holds_alternative<bool>(row.editable)) {
      if (gui.button({editorX, buttonY, editorWidth, buttonHeight}, "toggle", &button_)) edit(row, +1);
    } else if (!std::holds_alternative<std::monostate>(row.editable)) {
      if (gui.button({editorX, buttonY, half - 2.0f, buttonHeight}, "-", &button_)) edit(row, -1);
      // Takes the rest after rounding: an editor 203 wide gives "-" 99 and "+" 102, with a gap of
      // 2.
      if (gui.button({editorX + half, buttonY, editorWidth - half, buttonHeight}, "+", &button_)) edit(row, +1);
    }
    y += RowHeight;
  }
}

}  // namespace app
