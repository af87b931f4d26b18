#pragma once

#include <array>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "screens/popups/base_box.h"

namespace pelmora {

/// Asks the store for its review sheet, which opens over the game.
class ReviewInAppController : public Component {
 public:
  void ShowReview(Action actionErorr);
};

/// Asks for one to five stars. Five lead to the store, and the game never asks again.
class DialogueRate : public SingleBox<DialogueRate> {
 public:
  static constexpr int MIN_API_LEVEL_REVIEW = 21;
  static constexpr int kStarCount = 5;

  Ref<ReviewInAppController> reviewInAppController;
  Ref<Button> btnClose, btnConfirm;
  /// The empty star, then the filled one.
  std::array<Sprite, 2> lstSprStar;
  std::array<Ref<Button>, kStarCount> lstBtnStar;
  std::array<Ref<Image>, kStarCount> lstImgStar;

  static Ref<DialogueRate> Setup() { return Open(PathPrefabs::RATE_GAME_BOX); }

  /// `index` counts from 1.
  void ClickStar(int index);
  /// Nothing in the game calls it yet.
  void InitState() { ClickStar(0); }
  void RateAction();
  void CloseAction();
  void ShowTextThankRate();

 private:
  void OnAwake() override;
  void SendToStore();

  int countStar = 0;
};

}  // namespace pelmora
