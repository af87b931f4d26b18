#pragma once

#include <string>
#include <vector>

#include "story/home/data_story_ui.h"

// The packaged story files (docs/story.md), turned into what the game works with.

namespace pelmora {

class GenText;

/// A template with a `StoryLevel` for each chapter.
void RegisterChapters();

/// These two end before the first chapter that cannot be read, since a chapter is known by its place.
DataStoryUI ReadChapterList();
std::vector<std::string> ReadCompletionRigs();

/// Gives the dialogue its texts, and its portrait a rig.
void ReadDialogue(GenText& dialogue);

}  // namespace pelmora
