// The engine's immediate-mode GUI: components call it from onGui, where one
// call both draws a control and answers for it (a button is true in the pass
// that sees its click). Each frame the engine runs, when the GUI has input
// events, one layout pass and then one pass per event, and always a layout
// pass and a repaint pass at the end; the repaint fills the draw list.
// Coordinates are GUI units from the top left of the screen; the matrix maps
// them to screen pixels. Each component's GUI code starts with the standard
// skin, white colours, the GUI enabled and no matrix, and lays out its own
// entries from the screen's top left.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui_draw_list.h"
#include "engine/gui_layout.h"
#include "engine/gui_style.h"
#include "engine/gui_text_measure.h"
#include "engine/object.h"

namespace engine {

class Component;
class EngineInput;

enum class GuiEventType { Layout, MouseDown, MouseUp, MouseDrag, KeyDown, Repaint, Used };

struct GuiEvent {
  GuiEventType type = GuiEventType::Layout;
  glm::vec2 mousePosition{0.0f};  // screen pixels from the top left
  int button = 0;                 // mouse events
  char32_t character = 0;         // key events: the typed character ('\b' erases)
};

// Layout options.
inline GuiOption width(float pixels) { return {GuiOption::Kind::Width, pixels}; }
inline GuiOption height(float pixels) { return {GuiOption::Kind::Height, pixels}; }
inline GuiOption minWidth(float pixels) { return {GuiOption::Kind::MinWidth, pixels}; }
inline GuiOption minHeight(float pixels) { return {GuiOption::Kind::MinHeight, pixels}; }
inline GuiOption expandWidth(bool expand) { return {GuiOption::Kind::ExpandWidth, expand ? 1.0f : 0.0f}; }
inline GuiOption expandHeight(bool expand) { return {GuiOption::Kind::ExpandHeight, expand ? 1.0f : 0.0f}; }

class Gui {
 public:
  Gui();

  // The GUI of the current engine.
  static Gui& current();

  // --- state for the controls that follow ---
  glm::vec4 color{1.0f};            // tints everything
  glm::vec4 backgroundColor{1.0f};  // tints control backgrounds
  glm::vec4 contentColor{1.0f};     // tints text
  bool enabled = true;              // off: controls answer no input and are drawn faded
  const GuiSkin& skin() const { return *skin_; }
  // Null goes back to the standard skin. The skin must outlive the GUI code that uses it.
  void setSkin(const GuiSkin* skin) { skin_ = skin != nullptr ? skin : &GuiSkin::standard(); }
  // From GUI units to screen pixels: scale and translation (rotation is not supported).
  const glm::mat4& matrix() const { return matrix_; }
  void setMatrix(const glm::mat4& matrix);
  // The matrix that shows a GUI made for `designSize` units on the whole screen.
  glm::mat4 scaleToScreen(glm::vec2 designSize) const;

  // The event of this pass; controls mark what they take as Used.
  const GuiEvent& event() const { return event_; }
  // The pointer in GUI units.
  glm::vec2 mousePosition() const;
  // The screen's size in GUI units.
  glm::vec2 screenSize() const;

  // --- controls at a fixed rectangle ---
  void label(GuiRect rect, std::string_view text, const GuiStyle* style = nullptr);
  void box(GuiRect rect, std::string_view text, const GuiStyle* style = nullptr);
  bool button(GuiRect rect, std::string_view text, const GuiStyle* style = nullptr);
  bool button(GuiRect rect, const std::shared_ptr<Texture2D>& image, const GuiStyle* style = nullptr);
  void drawTexture(GuiRect rect, const std::shared_ptr<Texture2D>& texture);
  // True when the text changed; a click gives the field the keyboard.
  bool textField(GuiRect rect, std::string& text, const GuiStyle* style = nullptr);
  // The value after this pass's pointer input, between low and high.
  float horizontalSlider(GuiRect rect, float value, float low, float high);

  // --- controls placed by the automatic layout ---
  void label(std::string_view text, GuiOptions options = {}, const GuiStyle* style = nullptr);
  void box(std::string_view text, GuiOptions options = {}, const GuiStyle* style = nullptr);
  bool button(std::string_view text, GuiOptions options = {}, const GuiStyle* style = nullptr);
  bool button(const std::shared_ptr<Texture2D>& image, GuiOptions options = {}, const GuiStyle* style = nullptr);
  void image(const std::shared_ptr<Texture2D>& texture, GuiOptions options = {});
  bool textField(std::string& text, GuiOptions options = {}, const GuiStyle* style = nullptr);
  float horizontalSlider(float value, float low, float high, GuiOptions options = {});
  void space(float pixels);
  void flexibleSpace();
  void beginHorizontal(GuiOptions options = {});
  void endHorizontal();
  void beginVertical(GuiOptions options = {});
  void endVertical();
  // A vertical group at a fixed rectangle.
  void beginArea(GuiRect rect);
  void endArea();

  // --- what the engine and the renderer use ---
  // The last repaint's draw list.
  const GuiDrawList& drawList() const { return drawList_; }
  void setTextMeasure(std::shared_ptr<GuiTextMeasure> measure);
  GuiTextMeasure& textMeasure() { return *measure_; }
  // This frame's events from the engine input, in pass order (layout passes excluded).
  const std::vector<GuiEvent>& collectEvents(const EngineInput& input, glm::vec2 screenPixels);
  void beginPass(const GuiEvent& event);
  // The GUI code of one component, or of one overlay (an owner of its own
  // controls that belongs to no scene), between these calls.
  void beginComponent(Component& component);
  void beginOverlay(Object& overlay);
  void endComponent();

 private:
  struct ComponentLayout {
    const Object* owner = nullptr;
    uint64_t frame = 0;
    GuiLayout layout;
  };
  // Which control of which component: the order of its controls within one pass.
  struct ControlId {
    Handle<Object> owner;
    int index = -1;
    bool is(const ControlId& other) const { return index == other.index && owner && owner == other.owner.get(); }
  };

  bool layoutPass() const { return passType_ == GuiEventType::Layout; }
  // Counted in every pass but the layout pass, taken by every interactive
  // control whether it is placed or not, so a control keeps its id all frame.
  ControlId nextControlId();
  // A layout entry: made in the layout pass, found again in the later ones.
  void reserve(glm::vec2 contentSize, const GuiStyle& style, GuiOptions options);
  bool placed(GuiLayout::Kind kind, GuiRect& rect);
  // A control sized by its text: reserved in the layout pass, placed later.
  bool placedText(std::string_view text, GuiOptions options, const GuiStyle& style, GuiRect& rect);
  void beginGroup(GuiLayout::Kind kind, GuiOptions options);
  void endGroup(const char* what);
  glm::vec2 textSize(std::string_view text, const GuiStyle& style);

  bool buttonAt(const ControlId& id, GuiRect rect, std::string_view text, const std::shared_ptr<Texture2D>& image,
                const GuiStyle& style);
  bool textFieldAt(const ControlId& id, GuiRect rect, std::string& text, const GuiStyle& style);
  float sliderAt(const ControlId& id, GuiRect rect, float value, float low, float high);

  // Pointer interaction shared by buttons, fields and sliders; true on the
  // release that ends a press that began on the control.
  bool pointerClick(const ControlId& id, GuiRect rect);
  const GuiStyleState& stateOf(const GuiStyle& style, const ControlId& id, GuiRect rect) const;

  // --- drawing in the repaint pass ---
  glm::vec4 faded(glm::vec4 tint) const;
  // Labels and boxes: the normal state's background and text.
  void drawPlain(GuiRect rect, std::string_view text, const GuiStyle& style);
  GuiRect toPixels(GuiRect rect) const;
  void drawBackground(GuiRect rect, const GuiStyleState& state);
  void drawText(GuiRect rect, std::string_view text, const GuiStyle& style, const GuiStyleState& state);
  void drawImage(GuiRect rect, const std::shared_ptr<Texture2D>& texture, glm::vec2 padding);

  const GuiSkin* skin_;
  glm::mat4 matrix_{1.0f};
  glm::mat4 inverseMatrix_{1.0f};
  GuiEvent event_;
  GuiEventType passType_ = GuiEventType::Layout;  // what the pass began as, before a control used it
  glm::vec2 screenPixels_{0.0f};
  std::vector<GuiEvent> events_;
  glm::vec2 lastMouse_{0.0f};

  std::shared_ptr<GuiTextMeasure> measure_;
  GuiDrawList drawList_;

  std::vector<ComponentLayout> layouts_;
  size_t freeLayout_ = 0;  // where the search for a slot not taken this frame goes on
  void beginOwner(Object& owner);
  // "Type on 'object'" of a component, "overlay 'name'" of an overlay.
  std::string ownerDescription() const;

  ComponentLayout* layout_ = nullptr;  // of the component whose GUI code runs
  Object* owner_ = nullptr;            // that component or overlay
  Component* component_ = nullptr;     // null for an overlay
  int nextControl_ = 0;
  uint64_t frame_ = 0;

  ControlId pressed_;   // the control the pointer went down on
  ControlId keyboard_;  // the text field that takes typed characters
};

}  // namespace engine
