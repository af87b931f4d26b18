/*
 * Lays levels out in rows of two or three square cells, depending on the list's width. `AddData`
 * keeps its own copy of the levels, because the list asks for rows later, as they scroll into
 * sight. A change of levels or of shape reloads the list and scrolls it to the player's position.
 */
#include "screens/home/scroll_controller.h"

#include "app/use_profile.h"
#include "screens/home/btn_select_level.h"

namespace pelmora {

GridShape GridShape::ForWidth(float width) {
  constexpr int kWidestForTwo = 1080;
  // Whole pixels, so that rounding in the screen's size cannot add a column.
  const int pixels = static_cast<int>(std::lround(width));
  // A width of 1080 gives two cells of 540, and 1081 gives three of 360, with the odd pixel left
  // over.
  const int cells = pixels > kWidestForTwo ? 3 : 2;
  return {cells, pixels / cells};
}

int GridShape::OpeningRow(int position, int levelCount) const {
  // Leaves one row above the position's. With 2 cells a row and 20 levels, position 9 gives 9 / 2
  // - 1 = 3, and position 50 is first held to 19, giving 8.
  return std::max(0, std::min(position, levelCount - 1) / cellsPerRow - 1);
}

void GridSimulate::SetData(const std::vector<LevelData>& list, int startingIndex) {
  size_t index = startingIndex;
  for (const Ref<BtnSelectLevel>& cell : rowCellViews) {
    cell->Node().SetActive(index < list.size());
    if (index < list.size()) cell->SetData(list[index]);
    ++index;
  }
}

void ScrollController::AddData(const std::vector<LevelData>& levels) {
  _data = levels;
  Rebuild();
}

void ScrollController::Rebuild() {
  // The first level speaks for the whole list, so a list must not mix types.
  const bool isNormal = _data.empty() || _data.front().levelType == LevelType::Normal;
  isNormal ? InitScroller() : InitScrollerEditorChoice();
}

void ScrollController::InitScroller() { ReloadAt(UseProfile::LevelUnlock()); }

void ScrollController::InitScrollerEditorChoice() { ReloadAt(UseProfile::CurrentLevelSpecial()); }

void ScrollController::ReloadAt(int position) {
  const int count = static_cast<int>(_data.size());
  const Ref<GridSimulate> rowTemplate = shape_.cellsPerRow == 2 ? cellViewPrefab2 : cellViewPrefab3;
  scroller->Reload(shape_.RowCount(count), shape_.cellSide, rowTemplate->Node(), this,
                   [this](Ref<Object> row, int index) {
                     row->name = fmt::format("Cell {}", index);
                     row->Get<GridSimulate>()->SetData(_data, index * shape_.cellsPerRow);
                   });
  if (count > 0) scroller->JumpToRow(shape_.OpeningRow(position, count));
}

void ScrollController::Update() {
  // The window can be resized.
  const GridShape before = shape_;
  InitSize();
  // Reloading also resets the scroll, so it must not happen on frames where the shape is
  // unchanged.
  if (shape_ != before) Rebuild();
}

}  // namespace pelmora
