#pragma once

#include "app/prelude.h"

namespace pelmora {

class HomeScene;

/// The scene "NewGamePlay".
void BuildStoryScene(Ref<Object> root);
/// The lose box, the completion and suggestion popups, the token gift and the intro.
void RegisterStoryPopups();

/// Fills `tab` with the list of chapters, and `home.dataStory` with what it shows.
void BuildStoryTab(Ref<Object> tab, HomeScene& home);
/// Fills `slot` with the widget that tokens fly into, closed.
void BuildStoryWidget(Ref<Object> slot, HomeScene& home);

}  // namespace pelmora
