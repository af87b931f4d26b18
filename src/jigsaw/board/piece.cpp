/*
 * Binds a tray item to one slot of the board: it takes over the slot's id and picture, grows to
 * the size of the hole while it is dragged, and goes back to its tray size on return. MakeFor has
 * to run before any dragging, since both ActiveDrag and Update go through the slot.
 */
#include "jigsaw/board/piece.h"

#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/goals_post.h"

namespace pelmora {
namespace {

constexpr float kTrayScale = 0.85f;
constexpr float kTinySide = 80, kTinyEnlargement = 1.5f;
constexpr float kLargeSide = 250;
constexpr float kLiftTime = 0.2f, kLowerTime = 0.3f;

}  // namespace

Vec2 Piece::TraySize(Vec2 slotSize, Vec2 cell) {
  const float side = std::max(slotSize.x, slotSize.y);
  // A longer side of 60 becomes 90, one of 100 stays, and one of exactly 250 already takes the
  // cell.
  return side < kTinySide ? slotSize * kTinyEnlargement : side < kLargeSide ? slotSize : cell;
}

void Piece::MakeFor(const Ref<GoalsPost>& slot) {
  slot_ = slot;
  id = slot->id;
  Node().name = fmt::format("Piece {}", id);
  Node().scale = Vec2(kTrayScale);
  thumnail->sprite = slot->thumnails->sprite;
  thumnail->Node().size = TraySize(slot->thumnails->Node().Size(), thumnail->Node().size);
}

void Piece::ActiveDrag(bool isActive) {
  // Set before the test, so a release or a refused drag marks the game as playing too.
  GamePlayController::Instance()->isPlaying = true;
  if (!isActive || !controller->isCanDrag) return;
  const Object& hole = slot_->thumnails->Node();
  LeaveTray(hole.Size());
  // Undoes the tray's scale, so that in the hand the piece is just as large as its hole.
  Lift(hole.ToWorld().x.x / Node().ToWorld().x.x, kLiftTime);
}

void Piece::ReturnScroll() {
  TrayItem::ReturnScroll();
  Lift(1, kLowerTime);
}

void Piece::Lift(float scale, float seconds) {
  // The earlier tween has to end first, or a quick grab and return would have two of them pulling
  // at one scale.
  lift_.Kill();
  lift_ = tween::Scale(thumnail->Node(), scale, seconds);
}

void Piece::Update() {
  if (FollowPointer()) slot_->CheckCompletePiece();
  if (WasLetGo()) ReturnScroll();
}

}  // namespace pelmora
