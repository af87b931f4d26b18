#pragma once

#include <vector>

#include "app/prelude.h"
#include "engine/ui/scroll_view.h"
#include "jigsaw/catalogue/level_data.h"

namespace pelmora {

class BtnSelectLevel;

/// How a list of some width is divided into square cells.
struct GridShape {
  int cellsPerRow = 2;
  int cellSide = 0;

  static GridShape ForWidth(float width);
  int RowCount(int levelCount) const { return (levelCount + cellsPerRow - 1) / cellsPerRow; }
  /// The row to put at the top so that the player's position, a show number, is in sight.
  int OpeningRow(int position, int levelCount) const;

  bool operator==(const GridShape&) const = default;
};

/// One row of the grid.
class GridSimulate : public Component {
 public:
  std::vector<Ref<BtnSelectLevel>> rowCellViews;

  /// The cells beyond the end of the list are hidden.
  void SetData(const std::vector<LevelData>& list, int startingIndex);
};

/// A grid of levels. Only the rows in sight exist, however long the list is.
class ScrollController : public Component {
 public:
  Ref<RecyclingList> scroller;
  /// The templates of a row of two cells and of three.
  Ref<GridSimulate> cellViewPrefab2, cellViewPrefab3;

  void Init() { InitSize(); }
  /// Shows these levels, scrolled to the player's position among them.
  void AddData(const std::vector<LevelData>& levels);

  /// Nothing in the game asks for it yet.
  int NumberOfCellsPerRow() const { return shape_.cellsPerRow; }

 private:
  void Update() override;
  void InitSize() { shape_ = GridShape::ForWidth(scroller->Node().Size().x); }
  void Rebuild();
  void InitScroller();
  void InitScrollerEditorChoice();
  /// Makes the rows anew, and opens the list near the level of that show number.
  void ReloadAt(int position);

  std::vector<LevelData> _data;
  GridShape shape_;
};

}  // namespace pelmora
