#pragma once

#include "content/build.h"

// Each step is one file in steps/. Helpers that only it uses go in a folder of the same name beside it.

namespace content {

/// One atlas of every folder under assets/art.
void BuildAtlases(Build& build);
/// The levels of assets/levels.json: their bundles and pictures, the two level lists and the default archive.
void BuildBoards(Build& build);
/// The window's icon, from assets/icon.svg.
void BuildIcon(Build& build);
/// The avatars and the flags that the leaderboard downloads.
void BuildPlayerPictures(Build& build);
/// The music loops and the effects of assets/audio.
void BuildSounds(Build& build);
/// The fonts, and the data that ships as it is written.
void CopyData(Build& build);
/// Makes nothing. Refuses a chapter that cannot be won, and a chapter or a rig that names what does not exist.
void CheckStory(Build& build);

/// In the order in which their work is queued: the slowest first, so that the workers end together.
inline constexpr void (*kSteps[])(Build&) = {
    BuildSounds, BuildBoards, BuildAtlases, BuildPlayerPictures, BuildIcon, CopyData, CheckStory,
};

}  // namespace content
