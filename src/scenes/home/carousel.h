#pragma once

#include "app/prelude.h"

namespace pelmora {

class DailyQuestUI;
class UIHomeScene;

/// Fills `root` with the cards of the daily gift, the quests and the event, and returns the second.
Ref<DailyQuestUI> BuildCarousel(Ref<Object> root, UIHomeScene& ui);

}  // namespace pelmora
