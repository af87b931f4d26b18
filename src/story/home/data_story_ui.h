#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "story/chapter_ids.h"

namespace pelmora {

/// What the home screen shows of a chapter.
struct StoryElement {
  /// Its level id, and its number from 1.
  int realID = 0, showID = 0;
  /// The card's picture, and the progress widget's.
  engine::Sprite demo, icon;
  /// Its cost in tokens.
  int numberJigsaw = 0;
  std::string title, content;
};

/// The chapters, in order.
struct DataStoryUI {
  std::vector<StoryElement> storyElements;
};

}  // namespace pelmora
