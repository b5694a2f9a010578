// The immediate-mode GUI's passes, controls and drawing.
//
// [SECTION] state and passes   [SECTION] pointer and keyboard
// [SECTION] fixed-rectangle controls   [SECTION] layout controls   [SECTION] drawing
#include "engine/gui.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/engine_input.h"
#include "engine/log.h"
#include "engine/utf8.h"

namespace engine {

namespace {

// Buttons 0 to 2 become GUI events; presses of higher mouse buttons are not looked at here.
constexpr int PointerButtons = 3;
constexpr float CaretWidth = 2.0f;
constexpr float DisabledFade = 0.5f;

// Removes the last code point (with its continuation bytes).
void eraseLastCharacter(std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so the loop pops them and stops once it has
  // popped a byte of another form. For C3 A9 it drops A9 (masked 0x80), then C3 (masked 0xC0), and
  // ends. Empty text is left alone.
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((byte & 0xC0) != 0x80) break;
  }
}

// The w of 1 lets the matrix's translation apply. The result is not divided by its own w, which
// suits the scale and translation matrices the GUI supports.
glm::vec2 transformPoint(const glm::mat4& matrix, glm::vec2 point) {
  return glm::vec2(matrix * glm::vec4(point, 0.0f, 1.0f));
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] state and passes

Gui::Gui() : skin_(&GuiSkin::standard()), measure_(std::make_shared<EstimatedTextMeasure>()) {}

Gui& Gui::current() { return Engine::current().gui(); }

// Drawing uses matrix_ and hit tests use inverseMatrix_, so both must change together or controls
// would answer away from where they appear. The matrix needs an inverse, so neither axis may be
// scaled by zero.
void Gui::setMatrix(const glm::mat4& matrix) {
  matrix_ = matrix;
  inverseMatrix_ = glm::inverse(matrix);
}

// Each axis gets its own factor: a 1920 x 1080 screen and a design of 960 x 540 give 2 and 2,
// while another aspect ratio stretches the GUI. A size that is zero or negative on either axis
// gives the identity. The result takes effect only once passed to setMatrix.
glm::mat4 Gui::scaleToScreen(glm::vec2 designSize) const {
  glm::mat4 scale(1.0f);
  if (designSize.x > 0.0f && designSize.y > 0.0f) {
    scale[0][0] = screenPixels_.x / designSize.x;
    scale[1][1] = screenPixels_.y / designSize.y;
  }
  return scale;
}

glm::vec2 Gui::mousePosition() const { return transformPoint(inverseMatrix_, event_.mousePosition); }

// Subtracting the transformed origin cancels the translation and leaves the scale: 1920 x 1080
// pixels under a scale of 2 are 960 x 540 units, wherever the matrix moves the GUI.
glm::vec2 Gui::screenSize() const {
  return transformPoint(inverseMatrix_, screenPixels_) - transformPoint(inverseMatrix_, glm::vec2(0.0f));
}

// Null brings back the estimated measure, so measure_ is never null; textSize and the caret code
// use it without a check.
void Gui::setTextMeasure(std::shared_ptr<GuiTextMeasure> measure) {
  measure_ = measure ? std::move(measure) : std::make_shared<EstimatedTextMeasure>();
}

// Must run before the frame's passes, as it moves the frame count and the screen size they rely
// on. Presses come before drags and releases, so a tap that went down and up within one frame
// still reads as a click. The returned list is refilled by the next call.
const std::vector<GuiEvent>& Gui::collectEvents(const EngineInput& input, glm::vec2 screenPixels) {
  // A new frame number frees every layout slot at once, since a slot counts as taken only while
  // its frame equals this one. The search for free slots therefore starts again at 0.
  ++frame_;
  freeLayout_ = 0;
  screenPixels_ = screenPixels;
  events_.clear();
  // The engine's mouse counts from the bottom left, the GUI from the top left.
  const glm::vec2 mouse{input.mousePosition().x, screenPixels.y - input.mousePosition().y};
  if (input.mousePresent()) {
    for (int button = 0; button < PointerButtons; ++button) {
      if (input.mouseButtonDown(button)) events_.push_back({GuiEventType::MouseDown, mouse, button, 0});
    }
    // lastMouse_ still holds the previous call's position here. A move gives at most one drag, for
    // the lowest held button: with 0 and 2 both held, only button 0 drags.
    if (mouse != lastMouse_) {
      for (int button = 0; button < PointerButtons; ++button) {
        if (input.mouseButton(button)) {
          events_.push_back({GuiEventType::MouseDrag, mouse, button, 0});
          break;
        }
      }
    }
    for (int button = 0; button < PointerButtons; ++button) {
      if (input.mouseButtonUp(button)) events_.push_back({GuiEventType::MouseUp, mouse, button, 0});
    }
  }
  // Outside the mouse check, so typing reaches text fields even when no mouse is present.
  for (const char32_t character : input.typedCharacters()) {
    events_.push_back({GuiEventType::KeyDown, mouse, 0, character});
  }
  lastMouse_ = mouse;
  return events_;
}

void Gui::beginPass(const GuiEvent& event) {
  // A release ends every press, also one whose control is gone.
  if (passType_ == GuiEventType::MouseUp) pressed_ = {};
  // Up to this line passType_ is the previous pass's type. That is why the check above drops a
  // press only after the whole release pass has run, when its control has had the chance to
  // answer. From here passType_ stays fixed for the pass, while event_.type may turn to Used.
  passType_ = event.type;
  event_ = event;
  // These two passes take the pointer position from collectEvents, whatever their event carries,
  // so hover states follow the real pointer.
  if (event.type == GuiEventType::Layout || event.type == GuiEventType::Repaint) event_.mousePosition = lastMouse_;
  // Cleared only here, so drawList() keeps the last repaint's commands through the layout and
  // input passes.
  if (event.type == GuiEventType::Repaint) drawList_.clear();
}

void Gui::beginComponent(Component& component) {
  beginOwner(component);
  // Set after beginOwner, which clears it.
  component_ = &component;
}

void Gui::beginOverlay(Object& overlay) { beginOwner(overlay); }

std::string Gui::ownerDescription() const {
  if (component_ != nullptr) return component_->typeName() + " on '" + component_->sceneObject().name() + "'";
  return "overlay '" + owner_->name() + "'";
}

void Gui::beginOwner(Object& owner) {
  color = backgroundColor = contentColor = glm::vec4(1.0f);
  enabled = true;
  skin_ = &GuiSkin::standard();
  setMatrix(glm::mat4(1.0f));
  owner_ = &owner;
  component_ = nullptr;
  // Counting restarts for each owner in each pass, so its third interactive control gets index 2
  // every time. Presses and keyboard focus are matched between passes by this number.
  nextControl_ = 0;
  layout_ = nullptr;
  // The owner remembers where its layout was kept; a slot is its own only
  // while it names the owner and this frame.
  if (owner.guiLayout_ < layouts_.size()) {
    ComponentLayout& own = layouts_[owner.guiLayout_];
    if (own.owner == &owner && own.frame == frame_) layout_ = &own;
  }
  if (!layoutPass()) {
    // Not laid out this frame (it came to life during the frame): its layout controls wait.
    if (layout_ != nullptr) layout_->layout.rewind();
    return;
  }
  if (layout_ == nullptr) {
    // Slots before the search point are taken this frame, so a frame passes
    // each slot once however many owners draw.
    while (freeLayout_ < layouts_.size() && layouts_[freeLayout_].frame == frame_) ++freeLayout_;
    // Growing the vector may move the slots. No pointer dangles, because layout_ is null on this
    // path and is taken again just below.
    if (freeLayout_ == layouts_.size()) layouts_.emplace_back();
    layout_ = &layouts_[freeLayout_];
    owner.guiLayout_ = static_cast<uint32_t>(freeLayout_);
  }
  // Stamping the slot with owner and frame claims it: later passes of the frame find it through
  // guiLayout_, and other owners' searches step over it.
  layout_->owner = &owner;
  layout_->frame = frame_;
  layout_->layout.restart();
}

// Closes what beginOwner opened. Clearing layout_ at the end turns layout calls made outside an
// owner's GUI code into calls that place nothing.
void Gui::endComponent() {
  if (layout_ != nullptr) {
    if (layout_->layout.openGroups() > 0) {
      Log::error("GUI of {0} left {1} layout groups open", ownerDescription(), layout_->layout.openGroups());
      while (layout_->layout.openGroups() > 0) {
        // Layout and later passes close groups through different calls. The break keeps the loop
        // from running forever should a close fail.
        if (layoutPass() ? !layout_->layout.endGroup() : !layout_->layout.leave()) break;
      }
    }
    // Rectangles can be worked out only after all the owner's entries are known, hence at the end
    // of its layout pass. The area is the screen in GUI units under the matrix in force at this
    // point.
    if (layoutPass()) {
      const glm::vec2 size = screenSize();
      layout_->layout.compute({0.0f, 0.0f, size.x, size.y});
    }
  }
  layout_ = nullptr;
  owner_ = nullptr;
  component_ = nullptr;
}

// Ids depend on call order alone. If an interactive control appears or vanishes between a press
// and its release, the later ones shift, and the press then matches whichever control now has that
// index.
Gui::ControlId Gui::nextControlId() {
  ControlId id;
  id.owner = Handle<Object>(owner_);
  id.index = nextControl_++;
  return id;
}

bool Gui::placed(GuiLayout::Kind kind, GuiRect& rect) { return layout_ != nullptr && layout_->layout.next(kind, rect); }

void Gui::reserve(glm::vec2 contentSize, const GuiStyle& style, GuiOptions options) {
  if (layout_ != nullptr) layout_->layout.addControl(contentSize, style, options);
}

// Padding counts on both sides: text of 40 x 16 with padding 4 x 2 needs 48 x 20.
glm::vec2 Gui::textSize(std::string_view text, const GuiStyle& style) {
  return measure_->size(text, style.fontSize) + 2.0f * style.padding;
}

// ---------------------------------------------------------------- [SECTION] pointer and keyboard

bool Gui::pointerClick(const ControlId& id, GuiRect rect) {
  // A control disabled while held ignores the release; the press is then dropped when the next
  // pass begins.
  if (!enabled || event_.button != 0) return false;
  if (event_.type == GuiEventType::MouseDown && rect.contains(mousePosition())) {
    pressed_ = id;
    // Marking the event Used hides it from later controls in the pass, so where two overlap, the
    // one called first gets the press.
    event_.type = GuiEventType::Used;
  } else if (event_.type == GuiEventType::MouseUp && pressed_.is(id)) {
    // The release is taken even when the pointer has left the control, but it counts as a click
    // only inside the rectangle. Dragging off before letting go cancels.
    pressed_ = {};
    event_.type = GuiEventType::Used;
    return rect.contains(mousePosition());
  }
  return false;
}

// The first match wins: keyboard focus, then a press, then hover. While some control is held, no
// other one shows hover.
const GuiStyleState& Gui::stateOf(const GuiStyle& style, const ControlId& id, GuiRect rect) const {
  if (keyboard_.is(id)) return style.focused;
  if (pressed_.is(id)) return style.active;
  if (enabled && !pressed_.owner && rect.contains(mousePosition())) return style.hover;
  return style.normal;
}

// ---------------------------------------------------------------- [SECTION] fixed-rectangle controls

void Gui::label(GuiRect rect, std::string_view text, const GuiStyle* style) {
  drawPlain(rect, text, style != nullptr ? *style : skin_->label);
}

void Gui::box(GuiRect rect, std::string_view text, const GuiStyle* style) {
  drawPlain(rect, text, style != nullptr ? *style : skin_->box);
}

// Takes no control id, so adding or removing labels and boxes does not disturb the ids of
// interactive controls.
void Gui::drawPlain(GuiRect rect, std::string_view text, const GuiStyle& style) {
  if (event_.type != GuiEventType::Repaint) return;
  drawBackground(rect, style.normal);
  drawText(rect, text, style, style.normal);
}

bool Gui::button(GuiRect rect, std::string_view text, const GuiStyle* style) {
  // Returns before an id is taken: the layout pass counts no controls.
  if (layoutPass()) return false;
  return buttonAt(nextControlId(), rect, text, nullptr, style != nullptr ? *style : skin_->button);
}

bool Gui::button(GuiRect rect, const std::shared_ptr<Texture2D>& image, const GuiStyle* style) {
  if (layoutPass()) return false;
  return buttonAt(nextControlId(), rect, {}, image, style != nullptr ? *style : skin_->button);
}

bool Gui::buttonAt(const ControlId& id, GuiRect rect, std::string_view text, const std::shared_ptr<Texture2D>& image,
                   const GuiStyle& style) {
  const bool clicked = pointerClick(id, rect);
  if (event_.type == GuiEventType::Repaint) {
    const GuiStyleState& state = stateOf(style, id, rect);
    drawBackground(rect, state);
    // The image goes into the draw list between background and text, so the text comes last.
    if (image) drawImage(rect, image, style.padding);
    drawText(rect, text, style, state);
  }
  return clicked;
}

void Gui::drawTexture(GuiRect rect, const std::shared_ptr<Texture2D>& texture) {
  if (event_.type == GuiEventType::Repaint && texture) drawImage(rect, texture, glm::vec2(0.0f));
}

bool Gui::textField(GuiRect rect, std::string& text, const GuiStyle* style) {
  if (layoutPass()) return false;
  return textFieldAt(nextControlId(), rect, text, style != nullptr ? *style : skin_->textField);
}

bool Gui::textFieldAt(const ControlId& id, GuiRect rect, std::string& text, const GuiStyle& style) {
  bool changed = false;
  if (event_.type == GuiEventType::MouseDown && event_.button == 0) {
    if (enabled && rect.contains(mousePosition())) {
      // There is a single keyboard_ id, so taking it also takes the keyboard from whichever field
      // had it.
      keyboard_ = id;
      event_.type = GuiEventType::Used;
    } else if (keyboard_.is(id)) {
      keyboard_ = {};  // a click elsewhere takes the keyboard away
    }
  } else if (event_.type == GuiEventType::KeyDown && enabled && keyboard_.is(id)) {
    const char32_t character = event_.character;
    if (character == U'\b') {
      // Read before the erase, so erasing in an empty field reports no change.
      changed = !text.empty();
      eraseLastCharacter(text);
    } else if (character >= 0x20 && character != 0x7F) {
      appendUtf8(text, character);
      changed = true;
    }
    event_.type = GuiEventType::Used;
  } else if (event_.type == GuiEventType::Repaint) {
    const GuiStyleState& state = stateOf(style, id, rect);
    drawBackground(rect, state);
    drawText(rect, text, style, state);
    if (keyboard_.is(id)) {
      // The caret after the last character of the first line.
      const float lineHeight = measure_->size("", style.fontSize).y;
      const float caretX = rect.x + style.padding.x + measure_->size(text, style.fontSize).x;
      const GuiRect caret{caretX, rect.y + 0.5f * (rect.height - lineHeight), CaretWidth, lineHeight};
      GuiDrawCommand& command = drawList_.add(GuiDrawCommand::Kind::Quad);
      command.rect = toPixels(caret);
      command.color = faded(color * contentColor * state.textColor);
    }
  }
  return changed;
}

float Gui::horizontalSlider(GuiRect rect, float value, float low, float high) {
  if (layoutPass()) return value;
  return sliderAt(nextControlId(), rect, value, low, high);
}

float Gui::sliderAt(const ControlId& id, GuiRect rect, float value, float low, float high) {
  const GuiStyle& track = skin_->horizontalSlider;
  const GuiStyle& thumb = skin_->horizontalSliderThumb;
  // The thumb is never wider than the slider, so its travel cannot fall below zero.
  const float thumbWidth = std::min(thumb.fixedWidth, rect.width);
  const float thumbHeight = thumb.fixedHeight > 0.0f ? thumb.fixedHeight : rect.height;
  auto valueAtPointer = [&] {
    const float travel = rect.width - thumbWidth;
    // Half a thumb is subtracted so that the thumb's centre follows the pointer. With x 100, width
    // 220 and a thumb of 20, the travel is 200; a pointer at 160 gives (160 - 100 - 10) / 200 =
    // 0.25, which between 0 and 40 is 10. Without travel the result is low.
    const float at = travel > 0.0f ? (mousePosition().x - rect.x - 0.5f * thumbWidth) / travel : 0.0f;
    return low + std::clamp(at, 0.0f, 1.0f) * (high - low);
  };
  if (enabled && event_.button == 0) {
    if (event_.type == GuiEventType::MouseDown && rect.contains(mousePosition())) {
      pressed_ = id;
      value = valueAtPointer();
      event_.type = GuiEventType::Used;
    } else if (event_.type == GuiEventType::MouseDrag && pressed_.is(id)) {
      value = valueAtPointer();
      event_.type = GuiEventType::Used;
    } else if (event_.type == GuiEventType::MouseUp && pressed_.is(id)) {
      pressed_ = {};
      event_.type = GuiEventType::Used;
    }
  }
  // Ordering the bounds allows a slider with low above high, since std::clamp needs them in order.
  // It also pulls an out-of-range value from the caller into range without any input.
  value = std::clamp(value, std::min(low, high), std::max(low, high));
  if (event_.type == GuiEventType::Repaint) {
    drawBackground(rect, stateOf(track, id, rect));
    // Works for reversed ranges too: from 10 down to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    // Equal bounds would divide by zero, so the thumb then sits at the left.
    const float fraction = high != low ? (value - low) / (high - low) : 0.0f;
    const GuiRect knob{rect.x + fraction * (rect.width - thumbWidth), rect.y + 0.5f * (rect.height - thumbHeight),
                       thumbWidth, thumbHeight};
    drawBackground(knob, stateOf(thumb, id, knob));
  }
  return value;
}

// ---------------------------------------------------------------- [SECTION] layout controls

bool Gui::placedText(std::string_view text, GuiOptions options, const GuiStyle& style, GuiRect& rect) {
  // False in the layout pass, and later when no place is found; callers then neither draw nor
  // answer.
  if (!layoutPass()) return placed(GuiLayout::Kind::Control, rect);
  reserve(textSize(text, style), style, options);
  return false;
}

void Gui::label(std::string_view text, GuiOptions options, const GuiStyle* style) {
  const GuiStyle& chosen = style != nullptr ? *style : skin_->label;
  GuiRect rect;
  if (placedText(text, options, chosen, rect)) label(rect, text, &chosen);
}

void Gui::box(std::string_view text, GuiOptions options, const GuiStyle* style) {
  const GuiStyle& chosen = style != nullptr ? *style : skin_->box;
  GuiRect rect;
  if (placedText(text, options, chosen, rect)) box(rect, text, &chosen);
}

bool Gui::button(std::string_view text, GuiOptions options, const GuiStyle* style) {
  const GuiStyle& chosen = style != nullptr ? *style : skin_->button;
  // Taken in its own statement because the && below skips buttonAt for an unplaced button, and the
  // count must still advance.
  const ControlId id = layoutPass() ? ControlId{} : nextControlId();
  GuiRect rect;
  return placedText(text, options, chosen, rect) && buttonAt(id, rect, text, nullptr, chosen);
}

bool Gui::button(const std::shared_ptr<Texture2D>& image, GuiOptions options, const GuiStyle* style) {
  const GuiStyle& chosen = style != nullptr ? *style : skin_->button;
  if (layoutPass()) {
    // A null image still reserves an entry, of padding only, so the later passes find one for this
    // button.
    const glm::vec2 imageSize = image ? glm::vec2(image->width(), image->height()) : glm::vec2(0.0f);
    reserve(imageSize + 2.0f * chosen.padding, chosen, options);
    return false;
  }
  const ControlId id = nextControlId();
  GuiRect rect;
  return placed(GuiLayout::Kind::Control, rect) && buttonAt(id, rect, {}, image, chosen);
}

void Gui::image(const std::shared_ptr<Texture2D>& texture, GuiOptions options) {
  GuiRect rect;
  if (layoutPass()) {
    GuiStyle sizing;
    // A plain style apart from this: an image should not be widened to fill its group by default.
    sizing.stretchWidth = false;
    reserve(texture ? glm::vec2(texture->width(), texture->height()) : glm::vec2(0.0f), sizing, options);
  } else if (placed(GuiLayout::Kind::Control, rect)) {
    drawTexture(rect, texture);
  }
}

bool Gui::textField(std::string& text, GuiOptions options, const GuiStyle* style) {
  const GuiStyle& chosen = style != nullptr ? *style : skin_->textField;
  const ControlId id = layoutPass() ? ControlId{} : nextControlId();
  GuiRect rect;
  return placedText(text, options, chosen, rect) && textFieldAt(id, rect, text, chosen);
}

float Gui::horizontalSlider(float value, float low, float high, GuiOptions options) {
  const GuiStyle& track = skin_->horizontalSlider;
  const GuiStyle& thumb = skin_->horizontalSliderThumb;
  if (layoutPass()) {
    // Asks for at least room for two thumbs: a thumb 12 wide reserves 24, so it has some way to
    // travel.
    reserve({2.0f * thumb.fixedWidth, thumb.fixedHeight}, track, options);
    return value;
  }
  const ControlId id = nextControlId();
  GuiRect rect;
  return placed(GuiLayout::Kind::Control, rect) ? sliderAt(id, rect, value, low, high) : value;
}

void Gui::space(float pixels) {
  GuiRect rect;
  if (layoutPass()) {
    if (layout_ != nullptr) layout_->layout.addSpace(pixels);
  } else {
    // The rectangle is not used, but the entry must still be stepped over for the following
    // controls to get their own.
    placed(GuiLayout::Kind::Space, rect);
  }
}

void Gui::flexibleSpace() {
  GuiRect rect;
  if (layoutPass()) {
    if (layout_ != nullptr) layout_->layout.addFlexibleSpace();
  } else {
    placed(GuiLayout::Kind::FlexibleSpace, rect);
  }
}

void Gui::beginGroup(GuiLayout::Kind kind, GuiOptions options) {
  if (layout_ == nullptr) return;
  GuiRect rect;
  if (layoutPass()) {
    layout_->layout.beginGroup(kind, options);
  } else {
    layout_->layout.enter(kind, rect);
  }
}

// The text in `what` serves only the log message. An end without a begin is reported and otherwise
// has no effect here.
void Gui::endGroup(const char* what) {
  if (layout_ == nullptr) return;
  const bool closed = layoutPass() ? layout_->layout.endGroup() : layout_->layout.leave();
  if (!closed) {
    Log::error("GUI of {0} ends a {1} that was not begun", ownerDescription(), what);
  }
}

void Gui::beginHorizontal(GuiOptions options) { beginGroup(GuiLayout::Kind::Horizontal, options); }
void Gui::endHorizontal() { endGroup("horizontal group"); }
void Gui::beginVertical(GuiOptions options) { beginGroup(GuiLayout::Kind::Vertical, options); }
void Gui::endVertical() { endGroup("vertical group"); }

void Gui::beginArea(GuiRect rect) {
  if (layout_ == nullptr) return;
  GuiRect placedRect;
  if (layoutPass()) {
    // The rectangle counts only in the layout pass; later passes enter the area as it was laid out
    // and ignore the argument.
    layout_->layout.beginArea(rect);
  } else {
    layout_->layout.enter(GuiLayout::Kind::Area, placedRect);
  }
}

void Gui::endArea() { endGroup("area"); }

// ---------------------------------------------------------------- [SECTION] drawing

glm::vec4 Gui::faded(glm::vec4 tint) const {
  // Only alpha changes: 0.8 becomes 0.4 and the colour stays.
  if (!enabled) tint.a *= DisabledFade;
  return tint;
}

// Sorting the two mapped corners keeps width and height from going negative under a mirroring
// matrix: x from 10 to 30 with scale -1 and translation 100 maps to 90 and 70, giving x 70 and
// width 20.
GuiRect Gui::toPixels(GuiRect rect) const {
  const glm::vec2 a = transformPoint(matrix_, {rect.x, rect.y});
  const glm::vec2 b = transformPoint(matrix_, {rect.xMax(), rect.yMax()});
  const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Gui::drawBackground(GuiRect rect, const GuiStyleState& state) {
  if (!state.background) return;
  GuiDrawCommand& command = drawList_.add(GuiDrawCommand::Kind::Quad);
  command.rect = toPixels(rect);
  command.color = faded(color * backgroundColor);
  command.texture = state.background;
}

void Gui::drawText(GuiRect rect, std::string_view text, const GuiStyle& style, const GuiStyleState& state) {
  if (text.empty()) return;
  // The diagonal holds the scale factors; abs keeps font size and padding positive when the matrix
  // mirrors.
  const glm::vec2 scale{std::abs(matrix_[0][0]), std::abs(matrix_[1][1])};
  GuiDrawCommand& command = drawList_.add(GuiDrawCommand::Kind::Text);
  command.rect = toPixels(rect);
  command.color = faded(color * contentColor * state.textColor);
  // The command keeps its own copy, as the list is read after the caller's text may be gone.
  command.text.assign(text);
  // A size of 14 under a vertical scale of 1.5 becomes 21 pixels. The lower bound of 1 keeps a
  // tiny scale from rounding the font to zero.
  command.fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(style.fontSize) * scale.y)));
  command.alignment = style.alignment;
  command.padding = style.padding * scale;
}

void Gui::drawImage(GuiRect rect, const std::shared_ptr<Texture2D>& texture, glm::vec2 padding) {
  GuiDrawCommand& command = drawList_.add(GuiDrawCommand::Kind::Quad);
  // Padding larger than the control gives an empty rectangle, not a negative one: width 20 with
  // padding 12 yields 0 rather than -4.
  command.rect = toPixels({rect.x + padding.x, rect.y + padding.y, std::max(0.0f, rect.width - 2.0f * padding.x),
                           std::max(0.0f, rect.height - 2.0f * padding.y)});
  // Images take the overall tint only; backgroundColor and contentColor do not affect them.
  command.color = faded(color);
  command.texture = texture;
}

}  // namespace engine
