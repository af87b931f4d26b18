#pragma once

#include <vector>

#include "app/gift_database.h"
#include "engine/audio/audio_clip.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "screens/popups/base_box.h"
#include "screens/popups/reward_element.h"

namespace pelmora {

/// Lists rewards over a claim button. Closing it in any way claims them, once.
class PopupRewardBase : public SingleBox<PopupRewardBase> {
 public:
  Ref<RewardElement> rewardPrefab, smallRewardPrefab;
  /// The parent of the cells.
  Ref<Object> contentPool;
  /// Carries the cells' `GridLayout`.
  Ref<Canvas> canvasRewardContent;
  /// The sparkles, which lie between the panel and the cells.
  std::vector<Ref<Canvas>> parslayer;
  Ref<Button> claimBtn;
  AudioClip rewardClip;
  /// Runs once when the box next closes.
  Action actionMoreClaim;

  /// Nothing in the game opens it or calls `InitState`, `Show` or `ClaimWithDelay` yet.
  static Ref<PopupRewardBase> Setup(bool /*smallReward*/ = false, bool /*isSaveBox*/ = false,
                                    Action /*actionOpenBoxSave*/ = {}) {
    return FindOrCreate(PathPrefabs::POPUP_REWARD_BASE);
  }

  void InitState(bool _smallReward) { smallReward = _smallReward; }
  using BaseBox::Show;
  Ref<PopupRewardBase> Show(const std::vector<GiftRewardShow>& reward, Action actionClaim, float timeShowClaimNow = 0);

  void Claim();
  void ClaimSuccess();
  Routine ClaimWithDelay();

 private:
  void OnAwake() override;
  void ShowCells(const std::vector<GiftRewardShow>& reward);
  Ref<RewardElement> TakeCell();
  void LayerContent();

  bool smallReward = false;
  std::vector<Ref<RewardElement>> _poolReward;
  Action _actionClaim;
  bool isClickedClaim = false;
  bool isClosing = false;
  /// The grid as it was packaged, for the next short list after a long one.
  Vec2 roomyCellSize_{0, 0}, roomySpacing_{0, 0};
};

/// A cheer with nothing to claim.
class CongratulationBox : public SingleBox<CongratulationBox> {
 public:
  /// Nothing in the game opens it or calls `Init` or `InitState` yet.
  static Ref<CongratulationBox> Setup(bool /*isSaveBox*/ = false, Action /*actionOpenBoxSave*/ = {}) {
    return FindOrCreate(PathPrefabs::REWARD_CONGRATULATION_BOX);
  }

  void Init() {}
  void InitState() {}
};

}  // namespace pelmora
