#pragma once

#include <vector>

#include "app/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace engine {
class SkeletonGraphic;
}

namespace pelmora {

/// The home screen's top bar and its carousel of cards: the daily gift, the quests and the event.
class UIHomeScene : public Component {
 public:
  static inline Ref<UIHomeScene> instance;

  Ref<PageScroller> carousel;
  /// A marker for each page. Its first child covers it while another page is shown.
  std::vector<Ref<Object>> lstSteps;
  /// Seconds between the carousel's own moves.
  float timer = 5;

  Ref<Button> dailyGiftButton;
  Ref<SkeletonGraphic> dailyGiftAnim;
  Ref<Text> dailyRewardDescText;
  Ref<Button> jigsawEventButton, comingSoonButton;
  /// Where the event's notices rise from.
  Ref<Object> freePictureIcon;
  /// Where flying coins land.
  Ref<Text> txtCoins;
  /// Keeps a tap that was meant for the last scene from starting a level.
  Ref<Object> notClick;
  /// The leaderboard tab's badge.
  Ref<Object> iconNotiRank;

  void OpenDaily();
  void HideDailyCoinUI();
  void SetActiveNotClick() { notClick->SetActive(false); }
  void SetStep();

  void JigsawEventClick();
  void ComingSoon();
  /// No scene has a button for this: the event picture has no board yet, so its video would buy nothing.
  void LevelEventPic1();
  void ShowFailNoAds();

  /// For a developer's button.
  /// Nothing in the game calls it yet.
  void HackHint();
  /// Nothing in the game calls it yet; it is empty.
  void SetTextCoins() {}

 private:
  void Awake() override { instance = this; }
  void Start() override;
  void ShowDailyGift(bool isDue);
  Routine TurnPages();
};

}  // namespace pelmora
