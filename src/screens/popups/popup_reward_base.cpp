/*
 * Shows a list of rewards in a grid of reused cells and hands the claim to the caller's action.
 * `Show` stores that action, fills the grid and installs the closing handler. The button and the
 * closing handler both go through `Claim`, where `isClickedClaim` lets only the first one pass.
 * `isClosing` tells `ClaimSuccess` that the box is already on its way out.
 */
#include "screens/popups/popup_reward_base.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/music_manager.h"

namespace pelmora {
namespace {

constexpr size_t kMostRoomyCells = 9;
constexpr Vec2 kCrowdedCellSize{240, 240};
constexpr Vec2 kCrowdedSpacing{20, 80};
constexpr float kIconScale = 1.5f;
constexpr float kClaimDelay = 0.8f;

}  // namespace

void PopupRewardBase::OnAwake() {
  const Ref<GridLayout> grid = canvasRewardContent->Node().Get<GridLayout>();
  // Read before `ShowCells` can overwrite the grid with the crowded sizes.
  roomyCellSize_ = grid->cellSize;
  roomySpacing_ = grid->spacing;
  claimBtn->onClick.Connect(this, &PopupRewardBase::Claim);
  OnChangeLayer = [this](int) { LayerContent(); };
}

Ref<PopupRewardBase> PopupRewardBase::Show(const std::vector<GiftRewardShow>& reward, Action actionClaim, float) {
  Log::Debug("============= AAA ============== ");
  claimBtn->interactable = true;
  DoAppear();
  Show();
  _actionClaim = std::move(actionClaim);
  LayerContent();
  ShowCells(reward);

  isClickedClaim = isClosing = false;
  OnCloseBox = [this] {
    isClosing = true;
    Claim();
    // Emptied before it runs, so a later closing doesn't run it again.
    Call(std::exchange(actionMoreClaim, nullptr));
  };
  claimBtn->Node().SetActive(true);
  claimBtn->Node().scale = {1, 1};
  GameController::Instance()->musicManager->PlayOneShot(rewardClip, MusicManager::SourceAudio::Effect);
  return this;
}

// Orders are relative to the popup's own canvas: with that at 10, the sparkles get 11 and the
// cells 12. They go stale when the popup changes layer, hence the `OnChangeLayer` hook.
void PopupRewardBase::LayerContent() {
  const auto lift = [this](Canvas& canvas, int orders) {
    canvas.sortingLayer = CanvasLayer::Popup;
    canvas.sortingOrder = popupCanvas->sortingOrder + orders;
  };
  for (const Ref<Canvas>& sparkles : parslayer) lift(*sparkles, 1);
  lift(*canvasRewardContent, 2);
}

void PopupRewardBase::ShowCells(const std::vector<GiftRewardShow>& reward) {
  // Hiding the cells is what returns them to the pool, as `TakeCell` looks for inactive ones.
  for (const Ref<RewardElement>& cell : _poolReward) cell->Node().SetActive(false);
  const Ref<GridLayout> grid = canvasRewardContent->Node().Get<GridLayout>();
  // Nine rewards keep the packaged grid, and the tenth switches to the crowded one.
  const bool isCrowded = reward.size() > kMostRoomyCells;
  grid->cellSize = isCrowded ? kCrowdedCellSize : roomyCellSize_;
  grid->spacing = isCrowded ? kCrowdedSpacing : roomySpacing_;

  const GiftDatabase& gifts = GameController::Instance()->dataContain->giftDatabase;
  for (const GiftRewardShow& item : reward) {
    const Ref<RewardElement> cell = TakeCell();
    cell->Init(item.icon ? item.icon : gifts.GetIconItem(item.type), item.amount,
               item.rewardAnim ? item.rewardAnim : gifts.GetAnimItem(item.type), true);
    cell->iconImg->Node().scale = Vec2(kIconScale);
  }
}

Ref<RewardElement> PopupRewardBase::TakeCell() {
  for (const Ref<RewardElement>& cell : _poolReward) {
    // The pool can hold both sizes, so a free cell must also match the current one.
    if (cell->Node().IsActiveSelf() || cell->smallRewardElement != smallReward) continue;
    cell->Node().SetActive(true);
    return cell;
  }
  return _poolReward.emplace_back(Instantiate(smallReward ? smallRewardPrefab : rewardPrefab, contentPool));
}

void PopupRewardBase::Claim() {
  if (isClickedClaim) return;
  ClaimSuccess();
  feedback::Click();
}

void PopupRewardBase::ClaimSuccess() {
  // Taken first: an action may show the box again with other rewards.
  const Action claim = std::exchange(_actionClaim, nullptr);
  // Set before `Close`, whose closing handler calls `Claim` again and must find the claim taken.
  isClickedClaim = true;
  claimBtn->interactable = false;
  if (!isClosing) Close();
  Call(claim);
}

Routine PopupRewardBase::ClaimWithDelay() {
  co_await Seconds(kClaimDelay);
  ClaimSuccess();
}

}  // namespace pelmora
