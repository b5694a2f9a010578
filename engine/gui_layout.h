// Automatic layout of the immediate-mode GUI: the entries one component's GUI
// code made in its layout pass (controls, spaces, flexible spaces, horizontal
// and vertical groups, areas), and the rectangles they get. Later passes of
// the same frame walk the same entries in the same order to find them again.
#pragma once

#include <glm/vec2.hpp>
#include <initializer_list>
#include <vector>

#include "engine/gui_draw_list.h"

namespace engine {

// A sizing option of one layout entry.
struct GuiOption {
  enum class Kind { Width, Height, MinWidth, MinHeight, ExpandWidth, ExpandHeight };
  Kind kind;
  float value;
};
using GuiOptions = std::initializer_list<GuiOption>;

class GuiLayout {
 public:
  enum class Kind { Control, Space, FlexibleSpace, Horizontal, Vertical, Area };
  static constexpr int None = -1;

  // --- the layout pass: entries are made in the order the code asks ---
  // Starts over with one area (a vertical group at a fixed rectangle) as root.
  void restart();
  // A control of this content size (padding included), with the style's sizing and the options.
  int addControl(glm::vec2 contentSize, const GuiStyle& style, GuiOptions options);
  void addSpace(float pixels);
  void addFlexibleSpace();
  void beginGroup(Kind kind, GuiOptions options);  // Horizontal or Vertical
  void beginArea(GuiRect rect);
  // False when no group or area is open (the root never closes).
  bool endGroup();
  // Places every entry, the root filling `root`.
  void compute(GuiRect root);

  // --- later passes: the same walk ---
  void rewind();
  // The rectangle of the next entry if it is of this kind; false (and every
  // later entry of the walk likewise) once the code asks for something else
  // than the layout pass made.
  bool next(Kind kind, GuiRect& rect);
  bool enter(Kind kind, GuiRect& rect);  // Horizontal, Vertical or Area
  bool leave();
  // Groups still open in the current pass (not counting the root).
  int openGroups() const { return static_cast<int>(open_.size()) - 1 + lostDepth_; }

 private:
  struct Entry {
    Kind kind = Kind::Control;
    glm::vec2 size{0.0f};  // natural size, then the placed one
    glm::vec2 minimum{0.0f};
    bool fixedWidth = false, fixedHeight = false;
    bool stretchWidth = false, stretchHeight = false;
    float margin = 0.0f;
    int parent = None, firstChild = None, lastChild = None, nextSibling = None;
    GuiRect rect;
  };
  int append(Entry entry);
  static void applyOptions(Entry& entry, GuiOptions options);
  void measureGroup(Entry& group);
  void placeChildren(const Entry& group);
  bool horizontal(int index) const {
    return index != None && entries_[static_cast<size_t>(index)].kind == Kind::Horizontal;
  }

  std::vector<Entry> entries_;
  std::vector<int> open_;  // layout pass: open groups; later passes: the walk's position per open group
  std::vector<int> cursor_;
  bool lost_ = false;  // the walk no longer matches the layout pass
  int lostDepth_ = 0;  // groups entered since it was lost
};

}  // namespace engine
