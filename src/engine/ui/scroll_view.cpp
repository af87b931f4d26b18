/*
 * Moves a content object inside its viewport under a finger, a wheel or its own momentum, and
 * builds paging and row recycling on top. Input handlers set either the offset or the velocity;
 * LateUpdate then measures the speed during a drag or calls the virtual Coast when no finger is
 * down. The offset is not stored but read back from the content's position, so layout and
 * scrolling cannot disagree about it. Subclasses wrap LateUpdate to place their children around
 * that step.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/clock.h"
#include "engine/core/motion.h"
#include "engine/ui/canvas.h"
#include "engine/ui/presenter.h"

namespace engine {
namespace {

/// Rates per second at which speed, or the distance still to go, dies away.
constexpr float kFriction = 2.5f;
constexpr float kEndFriction = 30;
constexpr float kSpringBack = 12;
constexpr float kPageGlide = 9;
constexpr float kVelocitySmoothing = 20;

constexpr float kRestSpeed = 12;
constexpr float kRestDistance = 0.25f;
constexpr float kWheelStep = 260;
constexpr float kRubber = 0.55f;
/// A flick counts as if it had gone on this much longer.
constexpr float kFlickTime = 0.2f;

float Decay(float rate, float seconds) { return std::exp(-rate * seconds); }

// Closes the gap exponentially, so the pace hardly depends on the frame rate. At rate 12 and 1/60
// s, a gap of 100 shrinks to about 82. The snap at the end is needed because decay alone would
// never arrive.
float Approach(float from, float to, float rate, float seconds) {
  const float left = (from - to) * Decay(rate, seconds);
  return std::abs(left) < kRestDistance ? to : to + left;
}

}  // namespace

Ref<Object> ScrollView::BuildContent(Object& object, Axis axis) {
  const Ref<Object> viewport = object.AddChild("Viewport");
  viewport->Stretch();
  viewport->Add<Clip>();
  const Ref<Object> content = viewport->AddChild("Content");
  const bool isRow = axis == Axis::Horizontal;
  content->pivot = isRow ? anchor::kLeft : anchor::kTop;
  content->anchorMin = isRow ? anchor::kBottomLeft : anchor::kTopLeft;
  content->anchorMax = isRow ? anchor::kTopLeft : anchor::kTopRight;
  return content;
}

// Grows towards the content's end on both axes: a row moves left as it scrolls, a column moves up,
// where y is positive.
float ScrollView::Offset() const { return axis == Axis::Horizontal ? -content->position.x : content->position.y; }

void ScrollView::SetOffset(float offset) {
  content->position[static_cast<int>(axis)] = axis == Axis::Horizontal ? -offset : offset;
}

float ScrollView::ViewLength() const { return content->Parent()->Size()[static_cast<int>(axis)]; }

float ScrollView::MaxOffset() const { return std::max(content->Size()[static_cast<int>(axis)] - ViewLength(), 0.f); }

void ScrollView::JumpTo(float offset) {
  StopMovement();
  SetOffset(std::clamp(offset, 0.f, MaxOffset()));
}

// Uses the signs of Offset, so that the two can be added. The point is taken in the view's own
// space, which stays put while the content slides.
float ScrollView::Along(Vec2 worldPoint) const {
  const Vec2 local = Node().ToWorld().Inverse() * worldPoint;
  return axis == Axis::Horizontal ? -local.x : local.y;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  isDragging_ = true;
  // The difference between offset and finger is kept for the whole drag, so the content does not
  // jump to the finger.
  dragAnchor_ = Offset() - Along(event.position);
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!isDragging_) return;
  const float wanted = dragAnchor_ + Along(event.position);
  const float within = std::clamp(wanted, 0.f, MaxOffset());
  // Past an end the content lags more the further it is pulled, and never gets a full view length
  // away. With a view of 400, a pull of 200 gives 110 and then 110 / 1.275, about 86.
  const float beyond = (wanted - within) * kRubber;
  SetOffset(within + beyond / (1 + std::abs(beyond) / ViewLength()));
}

void ScrollView::OnWheel(float notches) {
  // Under friction a speed v still covers v / kFriction, so this is where the content would come
  // to rest. Moving that target lets quick notches add up: from rest at 0, a notch of -1 aims at
  // 260 with speed 650, if the content is that long.
  const float coming = Offset() + velocity_ / kFriction;
  velocity_ = (std::clamp(coming - notches * kWheelStep, 0.f, MaxOffset()) - Offset()) * kFriction;
}

void ScrollView::LateUpdate() {
  // Layouts may run twice in a frame, but the content must move only once.
  if (std::exchange(lastFrame_, Clock::FrameCount()) == Clock::FrameCount()) return;
  const float seconds = Clock::UnscaledDeltaTime();
  if (!isDragging_) {
    Coast(seconds);
    // A glide, a flick's coasting and a spring back all come to an end, and the eye follows them.
    if (Offset() != lastOffset_) Motion::Lively();
  } else if (seconds > 0) {
    // Blends the measured speed into the old one, since a single frame is too noisy for a flick.
    // The old speed weighs about 0.72 at 1/60 s.
    velocity_ = Lerp((Offset() - lastOffset_) / seconds, velocity_, Decay(kVelocitySmoothing, seconds));
  }
  lastOffset_ = Offset();
}

void ScrollView::Coast(float seconds) {
  const float offset = Offset() + velocity_ * seconds, within = std::clamp(offset, 0.f, MaxOffset());
  // Beyond an end the speed dies much faster, leaving the spring back to win.
  velocity_ *= Decay(offset == within ? kFriction : kEndFriction, seconds);
  if (std::abs(velocity_) < kRestSpeed) velocity_ = 0;
  SetOffset(Approach(offset, within, kSpringBack, seconds));
}

void ScrollView::OnDisable() {
  // Later drag events are then ignored until a new drag begins.
  isDragging_ = false;
  StopMovement();
}

void ScrollView::Draw(Presenter& presenter) { presenter.CatchPointer(presenter.state.rect); }

void PageScroller::GoToPage(int page) {
  page = std::clamp(page, 0, std::max(PageCount() - 1, 0));
  // The new page is already stored when listeners run, and going to the current page emits
  // nothing.
  if (std::exchange(page_, page) != page) onPageChanged.Emit(page);
}

void PageScroller::OnEndDrag(const PointerEvent& event) {
  ScrollView::OnEndDrag(event);
  // With pages of 400, an offset of 100 and a speed of 600 count as 220, which rounds to page 1.
  // One drag turns one page at most.
  const int nearest = static_cast<int>(std::lround((Offset() + Velocity() * kFlickTime) / ViewLength()));
  GoToPage(std::clamp(nearest, page_ - 1, page_ + 1));
}

void PageScroller::LateUpdate() {
  const int along = static_cast<int>(axis);
  const Vec2 pageSize = content->Parent()->Size();
  // Sizes come before the base update, which reads them for its limits.
  content->size[along] = pageSize[along] * PageCount();
  for (int i = 0; i < PageCount(); ++i) {
    Vec2 center = pageSize / 2.f;
    center[along] += pageSize[along] * i;
    content->Child(i)->Place(anchor::kTopLeft, {center.x, -center.y}, pageSize);
  }
  ScrollView::LateUpdate();
}

// Ignores the velocity and glides to the chosen page.
void PageScroller::Coast(float seconds) { SetOffset(Approach(Offset(), page_ * ViewLength(), kPageGlide, seconds)); }

void RecyclingList::Reload(int count, float rowHeight, Ref<Object> rowTemplate, Owner owner, Filler fill) {
  // Rows of the same template are reused; those of another are destroyed.
  for (const auto& [index, row] : std::exchange(shown_, {})) spare_.push_back(row);
  for (const Ref<Object>& row : spare_) row->SetActive(false);
  if (rowTemplate != template_) {
    for (const Ref<Object>& row : std::exchange(spare_, {})) row->Destroy();
  }
  count_ = count;
  // ShowRowsInSight divides by this height, so it must not be zero.
  rowHeight_ = std::max(rowHeight, 1.f);
  template_ = std::move(rowTemplate);
  fill_ = Owned(std::move(owner), std::move(fill));
  content->size.y = count_ * rowHeight_;
  JumpTo(0);
}

void RecyclingList::LateUpdate() {
  ScrollView::LateUpdate();
  ShowRowsInSight();
}

void RecyclingList::ShowRowsInSight() {
  const int first = std::max(0, static_cast<int>(std::floor(Offset() / rowHeight_)));
  const int end = std::min(count_, static_cast<int>(std::ceil((Offset() + ViewLength()) / rowHeight_)));
  // Rows out of sight are retired first, so the loop below can reuse them in the same pass. With
  // rows of 50, an offset of 120 and a view of 200, rows 2 to 6 stay.
  std::erase_if(shown_, [&](const auto& entry) {
    if (entry.first >= first && entry.first < end) return false;
    entry.second->SetActive(false);
    spare_.push_back(entry.second);
    return true;
  });
  for (int index = first; index < end; ++index) {
    if (shown_.contains(index)) continue;
    if (spare_.empty()) spare_.push_back(Instantiate(template_, content));
    const Ref<Object> row = shown_[index] = spare_.back();
    spare_.pop_back();
    row->pivot = anchor::kCenter;
    row->anchorMin = anchor::kTopLeft;
    row->anchorMax = anchor::kTopRight;
    row->position = {0, -(index + 0.5f) * rowHeight_};
    row->size = {0, rowHeight_};
    row->SetActive(true);
    // Runs only when a row comes into sight, not on each frame it stays there.
    fill_(row, index);
  }
}

}  // namespace engine
