#pragma once

#include <vector>

#include "jigsaw/board/goals_post.h"

namespace pelmora {

/// A region of a board: a group of slots that opens when the region before it is full.
class Grass : public Component {
 public:
  std::vector<Ref<GoalsPost>> lsGoalsPost;
  /// Its cut lines.
  Ref<Image> outLine;
  bool completeGrass = false;
  /// The settled slots at the last recount.
  int count = 0;

  bool IsOpen() const { return Node().IsActiveSelf(); }
  /// Shows the region and fades its lines in, unless it is open already.
  void Open();
  /// The settled share at the last recount.
  float Progress() const { return static_cast<float>(count) / lsGoalsPost.size(); }
  /// Recounts, refreshes the scene's counters, and tells the board when the region is full.
  void CheckAllGoalsPost();
};

}  // namespace pelmora
