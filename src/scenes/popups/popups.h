#pragma once

namespace pelmora {

/// The boxes that tell or ask one thing: confirm, waiting, connection, tracking, win.
void RegisterMessageBoxes();
/// The settings and the rate dialog.
void RegisterOptionBoxes();
/// The boxes that give something, and the coin effects.
void RegisterRewardBoxes();
/// The jigsaw event's board and its two popups.
void RegisterEventBoxes();

}  // namespace pelmora
