/*
 * Keeps a row of items whose places are fixed once, and lets a steep enough drag lift one out of
 * the scrolling content. A press names the item, `OnDrag` chooses between pulling and scrolling,
 * and `LeaveTray` moves a pulled item to `parentDrag` while those after it slide one place
 * forward. From there it glides back to its home or is done, after which `RecordHomes` hands the
 * first places to those left. Indices count the items not done, including the one that is out.
 */
#include "jigsaw/play/sliding_tray.h"

namespace pelmora {
namespace {

constexpr float kFollowRate = 10;
constexpr float kGrowTime = 0.2f;
constexpr float kSlideTime = 0.3f;
constexpr float kLayoutTime = 0.3f;
/// Degrees from straight up.
constexpr float kPullOutAngle = 70;
constexpr float kLeastSquaredDrag = 0.5f;
constexpr float kRevealDelay = 0.35f, kRevealTime = 1;
constexpr float kAtStart = 1e-5f;

}  // namespace

void TrayItem::InitState(float x, float y, int index) {
  firstPos = {x, y};
  firstIndex = index;
}

void TrayItem::OnPointerDown(const PointerEvent& event) {
  startPoint = event.position;
  controller->currentClickScroll = this;
}

void TrayItem::LeaveTray(Vec2 pictureSize) {
  // A slide still running would go on writing the position against the finger.
  slide_.Kill();
  Node().SetParent(controller->parentDrag, Object::Keep::World);
  isCanDrag = isDragging = true;
  controller->ActiveDrag(firstIndex);
  ResizePicture(pictureSize, kGrowTime);
}

void TrayItem::GlideAfterPointer(Object& object) {
  const Vec2 target = Input::Position() + Vec2(0, kCarryHeight);
  // At 60 frames a second this covers a sixth of the remaining way each frame; the clamp keeps a
  // frame longer than 0.1 s from overshooting.
  object.SetWorldPosition(Lerp(object.WorldPosition(), target, Clamp01(kFollowRate * Clock::DeltaTime())));
}

bool TrayItem::FollowPointer() {
  if (!isDragging || !controller->isCanDrag) return false;
  GlideAfterPointer(Node());
  return true;
}

void TrayItem::ReturnScroll() {
  isCanDrag = isDragging = false;
  Node().SetParent(controller->parentElement, Object::Keep::World);
  Node().SetSiblingIndex(firstIndex);
  ResizePicture(startSize, kSlideTime);
  controller->ReturnScroll(firstIndex, [this] {
    SlideTo(firstPos);
    controller->isCanDrag = true;
    controller->blockRaycast->SetActive(false);
  });
  controller->scroll->SetEnabled(true);
}

void TrayItem::ResizePicture(Vec2 size, float seconds) {
  resize_.Kill();
  resize_ = tween::Size(thumnail->Node(), size, seconds);
}

void TrayItem::SlideTo(Vec2 place) {
  slide_.Kill();
  slide_ = tween::Position(Node(), place, kSlideTime);
}

// An offset of (20, 10) is 63 degrees from straight up and pulls out; (30, 10) is 72 and scrolls.
// A downward drag gives more than 90.
bool SlidingTray::IsPullOut(Vec2 offset) { return Degrees(std::atan2(std::abs(offset.x), offset.y)) < kPullOutAngle; }

std::vector<Ref<TrayItem>> SlidingTray::Waiting() const {
  std::vector<Ref<TrayItem>> items = Items();
  std::erase_if(items, [](const Ref<TrayItem>& item) { return item->isDone; });
  return items;
}

Ref<TrayItem> SlidingTray::HeldItem() const {
  for (const Ref<TrayItem>& item : Waiting()) {
    if (item->isCanDrag) return item;
  }
  return nullptr;
}

void SlidingTray::FreezeLayoutSoon() {
  // Not owned by the tray's own object, which a scene may hide in the meantime.
  engine::StartRoutine(parentDrag, FreezeLayout());
}

Routine SlidingTray::FreezeLayout() {
  co_await Seconds(kLayoutTime);
  // Fitted and arranged once more before both are switched off, since the places read below stay
  // the homes from then on.
  contentSizeFitter->Fit();
  gridLayoutGroup->Arrange();
  gridLayoutGroup->SetEnabled(false);
  contentSizeFitter->SetEnabled(false);
  places_.clear();
  for (const Ref<TrayItem>& item : Waiting()) {
    places_.push_back(item->Node().position);
    item->startSize = item->thumnail->Node().size;
    tail_ = parentElement->size.x - places_.back().x;
  }
  RecordHomes();
  isCanDrag = true;
}

void SlidingTray::ForgetDonePress() {
  if (currentClickScroll && currentClickScroll->isDone) currentClickScroll = nullptr;
}

void SlidingTray::RecordHomes() {
  const auto items = Waiting();
  // With five places and one item done, the four left take places 0 to 3. Before the layout is
  // first frozen there are no places, and nothing changes.
  for (size_t i = 0; i < std::min(items.size(), places_.size()); ++i) {
    items[i]->InitState(places_[i].x, places_[i].y, static_cast<int>(i));
  }
}

void SlidingTray::FitContent() {
  const auto items = Waiting();
  // With a tail of 100 and the last home going from 900 to 700, the width shrinks from 1000 to
  // 800.
  if (!places_.empty()) parentElement->size.x = items.empty() ? 0 : items.back()->firstPos.x + tail_;
}

void SlidingTray::ActiveDrag(int index) {
  const auto items = Waiting();
  // Only positions move and homes stay, which lets `ReturnScroll` undo this. For index 1 of four
  // items, item 2 goes to place 1 and item 3 to place 2.
  for (size_t k = index + 1; k < items.size(); ++k) items[k]->SlideTo(items[k - 1]->firstPos);
}

void SlidingTray::ReturnScroll(int index, const Action& actionReturnDone) {
  const auto items = Waiting();
  for (size_t k = index + 1; k < items.size(); ++k) items[k]->SlideTo(items[k]->firstPos);
  Call(actionReturnDone);
}

Routine SlidingTray::BringIntoView(Ref<TrayItem> item, float rewindTime, float viewX) {
  const float x = item->firstPos.x;
  const bool isNearStart = x <= scroll->ViewLength();
  if (isNearStart && std::abs(scroll->Offset()) < kAtStart) co_return;
  scroll->StopMovement();
  // With `x` 1500 and `viewX` 300 the target is 1200, or the largest offset if that is less.
  const float from = scroll->Offset(), to = isNearStart ? 0 : std::min(x - viewX, scroll->MaxOffset());
  const Tween glide = tween::Progress(this, isNearStart ? rewindTime : kRevealTime, [this, from, to](float t) {
    if (!scroll->IsDragging()) scroll->JumpTo(Lerp(from, to, t));
  });
  co_await glide.Delayed(kRevealDelay);
}

void SlidingTray::OnDrag(const PointerEvent& event) {
  const Vec2 offset = event.position - startPoint;
  if (offset.x * offset.x + offset.y * offset.y <= kLeastSquaredDrag) return;
  // Once an item is pulled out the scroll view is off, so later events of the same drag stop here.
  if (!scroll->IsEnabled() || !currentClickScroll || currentClickScroll->isCanDrag || !isCanDrag) return;
  const bool pullsOut = IsPullOut(offset);
  currentClickScroll->ActiveDrag(pullsOut);
  scroll->SetEnabled(!pullsOut);
  blockRaycast->SetActive(pullsOut);
}

void SlidingTray::Update() {
  if (Input::WasReleased()) currentClickScroll = nullptr;
}

}  // namespace pelmora
