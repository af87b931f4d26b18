#include "engine/anim/skeleton_graphic.h"

#include <utility>

#include "engine/core/clock.h"
#include "engine/core/motion.h"
#include "engine/ui/canvas.h"
#include "engine/ui/presenter.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic(Rig rig, std::string startingAnimation)
    : startingAnimation_(std::move(startingAnimation)) {
  SetRig(std::move(rig));
}

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Graphic(other), unscaledTime(other.unscaledTime), startingAnimation_(other.startingAnimation_) {
  SetRig(other.rig_);
}

void SkeletonGraphic::SetRig(Rig rig) {
  rig_ = std::move(rig);
  Initialize(true);
}

void SkeletonGraphic::Initialize(bool overwrite) {
  if (skeleton_ && !overwrite) return;
  skeleton_.reset();
  state_.reset();
  if (!rig_) return;
  skeleton_.emplace(rig_.data);
  state_.emplace(rig_.data);
  if (!startingAnimation_.empty()) state_->Set(0, startingAnimation_, true);
}

Skeleton& SkeletonGraphic::PosedSkeleton() {
  State().Apply(skeleton_.value().ResetPose());
  return *skeleton_;
}

void SkeletonGraphic::Update() {
  if (!state_) return;
  const float seconds = unscaledTime ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
  if (!state_->IsAmbient()) {
    state_->Advance(seconds);
    idle_ = {};
    return;
  }
  // Idle loops, such as rain over a whole scene, keep the rate of ambient motion also while something else is drawn at
  // every frame, as words typing out are: the frames between redraw only that. Behind a popup's sheet they go on at the
  // lower rate of dimmed motion.
  const bool isStep = Dimmer::Hides(Node()) ? Motion::IsDimmedStep() : Motion::IsAmbientStep();
  const std::optional<float> idle = idle_.Take(seconds, isStep);
  if (!idle) return Motion::Ambient();
  state_->Advance(*idle);
}

void SkeletonGraphic::Paint(Presenter& presenter, const Rect& rect) {
  if (!rig_) return;
  // A rig's y runs down and the screen's up, so its space is turned over, and each sprite back again.
  const Affine flip = Affine::From({0, 0}, 0, {1, -1});
  const Affine fromRig = Affine::From(rect.Center()) * flip * Affine::From(-rig_.data->size / 2.f);
  for (const PosedImage& image : PosedSkeleton().Images()) {
    const Sprite& sprite = rig_.sprites[image.image];
    const Vec2 center = image.corner ? *image.corner + sprite.size / 2.f : Vec2(0);
    presenter.DrawSprite(sprite, Rect::Around({0, 0}, sprite.size), image.color * color, effects,
                         fromRig * image.bone * Affine::From(center) * flip);
  }
}

}  // namespace engine
