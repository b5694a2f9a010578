// Layout in two sweeps over the entries, which the layout pass made parents
// first: natural sizes from the last entry back (children before their
// group), then rectangles from the root on. Along a group's direction, room
// left over goes to its flexible spaces, or to its stretching entries when it
// has none; across, stretching entries fill the group. Neighbours keep the
// larger of their two margins apart; spaces and flexible spaces have none.
#include "engine/gui_layout.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

namespace {
float& along(glm::vec2& size, bool horizontal) { return horizontal ? size.x : size.y; }
float& across(glm::vec2& size, bool horizontal) { return horizontal ? size.y : size.x; }
}  // namespace

void GuiLayout::restart() {
  entries_.clear();
  open_.clear();
  cursor_.clear();
  Entry root;
  root.kind = Kind::Area;
  root.fixedWidth = root.fixedHeight = true;
  open_.push_back(append(root));
}

int GuiLayout::append(Entry entry) {
  const int index = static_cast<int>(entries_.size());
  entry.parent = open_.empty() ? None : open_.back();
  entries_.push_back(entry);
  if (entry.parent != None) {
    // Taken only after push_back, which can move the entries and would leave an earlier reference
    // dangling.
    Entry& parent = entries_[static_cast<size_t>(entry.parent)];
    if (parent.lastChild == None) {
      parent.firstChild = index;
    } else {
      entries_[static_cast<size_t>(parent.lastChild)].nextSibling = index;
    }
    parent.lastChild = index;
  }
  return index;
}

// Options apply in order, so the later of two that conflict wins: Width and then a nonzero
// ExpandWidth stretches, ExpandWidth and then Width does not.
void GuiLayout::applyOptions(Entry& entry, GuiOptions options) {
  for (const GuiOption& option : options) {
    switch (option.kind) {
      case GuiOption::Kind::Width:
        entry.size.x = option.value;
        entry.fixedWidth = true;
        entry.stretchWidth = false;
        break;
      case GuiOption::Kind::Height:
        entry.size.y = option.value;
        entry.fixedHeight = true;
        entry.stretchHeight = false;
        break;
      case GuiOption::Kind::MinWidth:
        entry.minimum.x = option.value;
        break;
      case GuiOption::Kind::MinHeight:
        entry.minimum.y = option.value;
        break;
      case GuiOption::Kind::ExpandWidth:
        entry.stretchWidth = option.value != 0.0f;
        break;
      case GuiOption::Kind::ExpandHeight:
        entry.stretchHeight = option.value != 0.0f;
        break;
    }
  }
}

int GuiLayout::addControl(glm::vec2 contentSize, const GuiStyle& style, GuiOptions options) {
  Entry entry;
  entry.size = contentSize;
  if (style.fixedWidth > 0.0f) {
    entry.size.x = style.fixedWidth;
    entry.fixedWidth = true;
  }
  if (style.fixedHeight > 0.0f) {
    entry.size.y = style.fixedHeight;
    entry.fixedHeight = true;
  }
  // A side the style fixes does not stretch, unless an ExpandWidth or ExpandHeight option applied
  // below turns it on again.
  entry.stretchWidth = style.stretchWidth && !entry.fixedWidth;
  entry.stretchHeight = style.stretchHeight && !entry.fixedHeight;
  entry.margin = style.margin;
  applyOptions(entry, options);
  return append(entry);
}

void GuiLayout::addSpace(float pixels) {
  Entry entry;
  entry.kind = Kind::Space;
  // Only the side along the open group gets the pixels; the other stays zero, so a space never
  // thickens its group.
  along(entry.size, horizontal(open_.back())) = pixels;
  entry.fixedWidth = entry.fixedHeight = true;
  append(entry);
}

void GuiLayout::addFlexibleSpace() {
  Entry entry;
  entry.kind = Kind::FlexibleSpace;
  append(entry);
}

void GuiLayout::beginGroup(Kind kind, GuiOptions options) {
  Entry entry;
  entry.kind = kind;
  // Groups fill the width of a column; in a row they keep their own.
  entry.stretchWidth = !horizontal(open_.back());
  applyOptions(entry, options);
  open_.push_back(append(entry));
}

void GuiLayout::beginArea(GuiRect rect) {
  Entry entry;
  entry.kind = Kind::Area;
  // The rectangle is settled here: measuring and placing the parent both skip areas, so they take
  // no room among their siblings.
  entry.rect = rect;
  entry.size = {rect.width, rect.height};
  entry.fixedWidth = entry.fixedHeight = true;
  open_.push_back(append(entry));
}

bool GuiLayout::endGroup() {
  if (open_.size() <= 1) return false;
  open_.pop_back();
  return true;
}

// Sums the children along the group and takes the thickest across, margins at the group's edges
// included. In a column, heights 20 and 30 with margins 4 and 6 give 4 + 20 + 6 + 30 + 6 = 66. The
// children's own sizes must be settled before.
void GuiLayout::measureGroup(Entry& group) {
  const bool isHorizontal = group.kind == Kind::Horizontal;
  float length = 0.0f, thickness = 0.0f, previousMargin = 0.0f;
  bool first = true;
  for (int child = group.firstChild; child != None; child = entries_[static_cast<size_t>(child)].nextSibling) {
    Entry& entry = entries_[static_cast<size_t>(child)];
    if (entry.kind == Kind::Area) continue;  // placed by its own rectangle
    length += (first ? entry.margin : std::max(previousMargin, entry.margin)) + along(entry.size, isHorizontal);
    thickness = std::max(thickness, across(entry.size, isHorizontal) + 2.0f * entry.margin);
    previousMargin = entry.margin;
    first = false;
  }
  length += previousMargin;
  glm::vec2 natural{0.0f};
  along(natural, isHorizontal) = length;
  across(natural, isHorizontal) = thickness;
  if (!group.fixedWidth) group.size.x = natural.x;
  if (!group.fixedHeight) group.size.y = natural.y;
}

// Repeats the sum of measureGroup, now against the room the group really got, and then shares out
// what is left. A row 200 wide with two stretching entries of 40 and margins of 4 uses 92; the
// extra 108 adds 54 to each, which makes them 94 wide.
void GuiLayout::placeChildren(const Entry& group) {
  const bool isHorizontal = group.kind == Kind::Horizontal;
  glm::vec2 origin{group.rect.x, group.rect.y}, room{group.rect.width, group.rect.height};
  float used = 0.0f, previousMargin = 0.0f;
  int flexible = 0, stretching = 0;
  bool first = true;
  for (int child = group.firstChild; child != None; child = entries_[static_cast<size_t>(child)].nextSibling) {
    const Entry& entry = entries_[static_cast<size_t>(child)];
    if (entry.kind == Kind::Area) continue;
    used +=
        (first ? entry.margin : std::max(previousMargin, entry.margin)) + (isHorizontal ? entry.size.x : entry.size.y);
    previousMargin = entry.margin;
    first = false;
    flexible += entry.kind == Kind::FlexibleSpace ? 1 : 0;
    stretching += (isHorizontal ? entry.stretchWidth : entry.stretchHeight) ? 1 : 0;
  }
  used += previousMargin;
  // Never negative: when the children need more than the room, they are not shrunk along the group
  // but run past its end.
  const float extra = std::max(0.0f, along(room, isHorizontal) - used);
  float pen = along(origin, isHorizontal);
  previousMargin = 0.0f;
  first = true;
  for (int child = group.firstChild; child != None; child = entries_[static_cast<size_t>(child)].nextSibling) {
    Entry& entry = entries_[static_cast<size_t>(child)];
    if (entry.kind == Kind::Area) continue;
    glm::vec2 size = entry.size;
    const bool stretchesAlong = isHorizontal ? entry.stretchWidth : entry.stretchHeight;
    const bool stretchesAcross = isHorizontal ? entry.stretchHeight : entry.stretchWidth;
    if (flexible > 0 && entry.kind == Kind::FlexibleSpace)
      along(size, isHorizontal) += extra / static_cast<float>(flexible);
    // The share is added to the natural size, so entries of unequal content stay unequal. This
    // entry was itself counted above, so the divisor is at least 1.
    if (flexible == 0 && stretchesAlong) along(size, isHorizontal) += extra / static_cast<float>(stretching);
    if (stretchesAcross) across(size, isHorizontal) = std::max(0.0f, across(room, isHorizontal) - 2.0f * entry.margin);
    pen += first ? entry.margin : std::max(previousMargin, entry.margin);
    glm::vec2 at;
    along(at, isHorizontal) = pen;
    across(at, isHorizontal) = across(origin, isHorizontal) + entry.margin;
    entry.rect = {at.x, at.y, size.x, size.y};
    // Overwrites the natural size, so a second compute without a restart would start from the
    // placed sizes.
    entry.size = size;
    pen += along(size, isHorizontal);
    previousMargin = entry.margin;
    first = false;
  }
}

void GuiLayout::compute(GuiRect root) {
  if (entries_.empty()) return;
  entries_[0].rect = root;
  entries_[0].size = {root.width, root.height};
  // Children have higher indices than their group, so walking back measures them first. The test
  // comes before the decrement, so index 0 is still visited and the unsigned counter ends the loop
  // there.
  for (size_t i = entries_.size(); i-- > 0;) {
    Entry& entry = entries_[i];
    if (entry.kind == Kind::Horizontal || entry.kind == Kind::Vertical || entry.kind == Kind::Area) measureGroup(entry);
    // The minimum applies to fixed sizes too, and before the parent adds this entry up: Width 50
    // with MinWidth 80 counts as 80.
    entry.size = glm::max(entry.size, entry.minimum);
  }
  // Forward, because placeChildren reads the group's rectangle, which the turn of its own parent
  // has set unless it is an area.
  for (const Entry& entry : entries_) {
    if (entry.kind == Kind::Horizontal || entry.kind == Kind::Vertical || entry.kind == Kind::Area)
      placeChildren(entry);
  }
}

void GuiLayout::rewind() {
  // In the walk open_ and cursor_ stay equally long: for each open group, cursor_ holds the next
  // child to hand out, or None past the last.
  open_.assign(1, 0);
  cursor_.assign(1, entries_.empty() ? None : entries_[0].firstChild);
  lost_ = entries_.empty();
  lostDepth_ = 0;
}

bool GuiLayout::next(Kind kind, GuiRect& rect) {
  if (lost_) return false;
  const int at = cursor_.back();
  // A wrong kind, or a group with no children left, ends the match until the next rewind; rect is
  // left untouched.
  if (at == None || entries_[static_cast<size_t>(at)].kind != kind) {
    lost_ = true;
    return false;
  }
  const Entry& entry = entries_[static_cast<size_t>(at)];
  cursor_.back() = entry.nextSibling;
  rect = entry.rect;
  return true;
}

bool GuiLayout::enter(Kind kind, GuiRect& rect) {
  // Read before next moves the cursor on to the sibling, as the group's own index is needed to
  // reach its children.
  const int at = lost_ ? None : cursor_.back();
  if (!next(kind, rect)) {
    // Counted so that the matching leave closes this group and does not pop one that was really
    // entered.
    ++lostDepth_;
    return false;
  }
  open_.push_back(at);
  cursor_.push_back(entries_[static_cast<size_t>(at)].firstChild);
  return true;
}

bool GuiLayout::leave() {
  if (lostDepth_ > 0) {
    --lostDepth_;
    return true;
  }
  if (open_.size() <= 1) return false;
  open_.pop_back();
  cursor_.pop_back();
  return true;
}

}  // namespace engine
