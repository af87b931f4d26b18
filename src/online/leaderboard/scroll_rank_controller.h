/*
 * Keeps the rows below the podium and gives the recycling list a cell count, a height and a
 * callback that fills one cell by index. AddData replaces the rows without redrawing, so Init or
 * Reload must follow it; until then the list works with the old count.
 */
#pragma once

#include "engine/ui/scroll_view.h"
#include "online/leaderboard/leaderboard_element_ui.h"

namespace pelmora {

/// Feeds the places below the podium to the recycling list.
class ScrollRankController : public Component {
 public:
  static constexpr int NumberOfCellsPerRow = 1;

  Ref<RecyclingList> scroller;
  Ref<LeaderboardElementUI> cellViewPrefab;
  Vec2 cellSize{0, 0};

  void Init() { Reload(); }
  void AddData(BaseLeaderboard::Rows rows) { _data = std::move(rows); }
  /// Shows the rows from the top.
  void Reload() {
    scroller->Reload(GetNumberOfCells(), GetCellViewSize(), cellViewPrefab->Node(), this,
                     Owned(this, &ScrollRankController::GetCellView));
  }

  int GetNumberOfCells() const {
    // Rounds up, so a part-filled last line still gets a cell: 7 rows make 7 cells at one per
    // line, and would make 4 at two.
    return (static_cast<int>(_data.size()) + NumberOfCellsPerRow - 1) / NumberOfCellsPerRow;
  }
  float GetCellViewSize() const { return cellSize.y; }

 private:
  void GetCellView(Ref<Object> cell, int index) {
    cell->name = fmt::format("Cell {}", index);
    // The cell index serves directly as the row index, which holds only while NumberOfCellsPerRow
    // is 1. An index past the rows throws.
    cell->Get<LeaderboardElementUI>()->Init(_data.at(index));
  }

  BaseLeaderboard::Rows _data;
};

}  // namespace pelmora
