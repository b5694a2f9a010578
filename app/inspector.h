// The inspector: F1 shows, over the running scene, its object tree (names and
// active flags) and, for the selected object, its transform and the fields
// every component publishes (the state dump's source), read-only ones marked
// and settings of a number or a flag editable live. The mouse clicks rows and
// editors; the console controller's D-pad moves through the tree and the
// fields (left and right switch between them), P toggles a flag and the
// shoulders step a number down and up.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/gui.h"
#include "engine/gui_overlay.h"
#include "engine/object.h"
#include "engine/state_writer.h"

namespace engine {
class Component;
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

class Inspector final : public engine::GuiOverlay {
 public:
  explicit Inspector(engine::Engine& engine);

  bool isOpen() const { return open_; }
  void onOverlayFrame() override;
  void onOverlayGui() override;

  // One line of the field panel: a heading (the transform, a component), or a
  // published field with its value as shown.
  struct FieldRow {
    engine::Handle<engine::Component> component;  // none for headings and the transform
    std::string name;
    std::string value;
    bool heading = false;
    bool readOnly = false;
    // A setting the inspector can change: a flag (bool), a whole or a real number.
    std::variant<std::monostate, bool, int, double> editable;
  };

 private:
  struct TreeRow {
    engine::Handle<engine::SceneObject> object;
    int depth = 0;
  };
  enum class Panel { Tree, Fields };

  void collectTree();
  void collectFields();
  void navigate();
  int selectedRow() const;
  void select(int row);
  void moveFieldFocus(int step);
  // A flag flips; a number moves by one step up (+1) or down (-1).
  void edit(const FieldRow& row, int direction);
  void drawTree(engine::Gui& gui, engine::GuiRect panel);
  void drawFields(engine::Gui& gui, engine::GuiRect panel);
  int visibleRows(engine::GuiRect panel) const;

  engine::Engine& engine_;
  bool open_ = false;
  Panel panel_ = Panel::Tree;
  std::vector<TreeRow> tree_;
  engine::Handle<engine::SceneObject> selected_;
  std::vector<FieldRow> fields_;
  int fieldFocus_ = -1;  // a row of fields_ that is not a heading, or -1
  int treeFirst_ = 0, fieldsFirst_ = 0;  // first rows shown (scrolling)
  engine::GuiRect treePanel_, fieldsPanel_;

  engine::GuiStyle heading_, row_, selectedRow_, dimRow_, readOnlyMark_, focus_, button_;
};

}  // namespace app
