#pragma once

#include "engine/ui/button.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// Whether the daily gift can be claimed: once in a calendar day, and not with the clock set back.
bool IsDailyGiftDue(DateTime lastClaim, DateTime now);

/// The daily gift: one hint, or two after a video. A box pays once in its life.
class PopupDailyReward : public SingleBox<PopupDailyReward> {
 public:
  Ref<Button> btnClaimX1, btnClaimX2, close;

  static Ref<PopupDailyReward> Setup() { return Open(PathPrefabs::POPUP_DAILY_REWARD); }

  void ClaimX1() { GetGift(1); }
  void ClaimX2();
  void ShowFail();
  void GetGift(int value);
  void CloseScene() { Close(); }

 private:
  void OnAwake() override;
};

}  // namespace pelmora
