/*
 * Places an object's active children in a line or a grid, and can fit the object to them. Arrange
 * measures the block of children with PreferredSize, gets its corner from Origin and hands each
 * child to Put. Corners count right and down from the top left.
 */
#include "engine/ui/layout.h"

namespace engine {

std::vector<Object*> LayoutGroup::Items() const {
  std::vector<Object*> items;
  Node().ForEachChild([&](Object& child) {
    if (child.IsActiveSelf()) items.push_back(&child);
  });
  return items;
}

// Spare room is shared out by alignment: 200 wide, no padding, a block of 120 and alignment.x of
// 0.5 give 40. A block too large counts as no spare room and overflows right and down.
Vec2 LayoutGroup::Origin(Vec2 block) const {
  const Vec2 spare = Node().Size() - Padding() - block;
  return {padding.left + std::max(spare.x, 0.f) * alignment.x,
          padding.top + std::max(spare.y, 0.f) * (1 - alignment.y)};
}

void LayoutGroup::Put(Object& item, Vec2 corner) {
  const Vec2 size = item.Size();
  // Corner {10, 20} and size {40, 30} give the middle {30, -35}: y is negated because it rises
  // upwards here.
  item.Place(anchor::kTopLeft, {corner.x + size.x / 2, -corner.y - size.y / 2}, size);
}

Vec2 LineLayout::PreferredSize() const {
  const int along = static_cast<int>(axis), across = 1 - along;
  Vec2 block{0, 0};
  for (const Object* item : Items()) {
    block[along] += item->Size()[along] + spacing;
    block[across] = std::max(block[across], item->Size()[across]);
  }
  block[along] = std::max(block[along] - spacing, 0.f);
  return block + Padding();
}

void LineLayout::Arrange() {
  const int along = static_cast<int>(axis);
  float next = Origin(PreferredSize() - Padding())[along];
  for (Object* item : Items()) {
    // Across the line each item is aligned by its own size; along it, the running position
    // replaces this corner.
    Vec2 corner = Origin(item->Size());
    corner[along] = std::exchange(next, next + item->Size()[along] + spacing);
    Put(*item, corner);
  }
}

int GridLayout::Columns(int count) const {
  // The last column needs no spacing after it, so one is added to the room: 320 wide, cells of 100
  // and spacing 10 give 330 / 110 = 3. At least 1 keeps the divisions by it valid.
  const int room = static_cast<int>((Node().Size().x - Padding().x + spacing.x) / (cellSize.x + spacing.x));
  return std::max(1, std::min(room, count));
}

Vec2 GridLayout::PreferredSize() const {
  const int count = static_cast<int>(Items().size()), columns = Columns(count);
  const Vec2 cells(columns, std::max(1, (count + columns - 1) / columns));
  return cells * (cellSize + spacing) - spacing + Padding();
}

void GridLayout::Arrange() {
  const std::vector<Object*> items = Items();
  const int count = static_cast<int>(items.size()), columns = Columns(count);
  const Vec2 origin = Origin(PreferredSize() - Padding());
  // Seven items in 3 columns start the last row at 6, and six start it at 3.
  const int lastRowStart = count - (count % columns == 0 ? columns : count % columns);
  const float lastRowShift =
      alignsLastRow ? static_cast<float>(columns - (count - lastRowStart)) * (cellSize.x + spacing.x) * alignment.x : 0;
  for (int i = 0; i < count; ++i) {
    items[i]->Place(anchor::kTopLeft, {0, 0}, cellSize);
    const Vec2 corner = origin + Vec2(i % columns, i / columns) * (cellSize + spacing);
    Put(*items[i], corner + Vec2(i >= lastRowStart ? lastRowShift : 0, 0));
  }
}

void SizeFitter::Fit() {
  const int along = static_cast<int>(axis);
  const Ref<LayoutGroup> group = Node().Get<LayoutGroup>();
  const float change = group->PreferredSize()[along] - Node().Size()[along];
  if (change == 0) return;
  Node().size[along] += change;
  // The children were placed for the old size, so they are arranged again at once.
  if (group->IsEnabled()) group->Arrange();
}

}  // namespace engine
