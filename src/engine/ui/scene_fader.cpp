/*
 * Hides a scene change behind a veil that fades in, loads the requested scene once opaque, then
 * fades out. One veil is built on first use and reused, and its object is switched off whenever a
 * fade has ended.
 */
#include "engine/ui/scene_fader.h"

#include "engine/core/clock.h"
#include "engine/core/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

class Veil : public Shape {
 public:
  void Fall(std::string scene, Color to, float speed) {
    if (scene_) return;
    scene_ = std::move(scene);
    speed_ = speed;
    // A veil that is still lifting keeps its alpha, so a new fade goes on from there without a
    // jump.
    color = to.WithAlpha(Node().IsActive() ? color.a : 0);
    raycastTarget = true;
    Node().SetActive(true);
  }

  void Update() override {
    color.a = Clamp01(color.a + Clock::UnscaledDeltaTime() * (scene_ ? speed_ : -speed_));
    raycastTarget = scene_.has_value() || color.a == 1;
    // The clamp makes alpha exactly 1 here. Emptying the request makes the load happen once and
    // turns the veil back from the next update on.
    if (scene_ && color.a == 1) Scenes::Load(*std::exchange(scene_, std::nullopt));
    if (!scene_ && color.a == 0) Node().SetActive(false);
  }

 private:
  /// Set while the veil falls.
  std::optional<std::string> scene_;
  float speed_ = 1;
};

Ref<Veil> veil;

}  // namespace

void SceneFader::Fade(const std::string& scene, Color color, float speed) {
  if (!veil) {
    const Ref<Object> object = Scenes::Survivors()->AddChild("Fader");
    object->SetActive(false);
    object->Stretch();
    object->Add<Canvas>(CanvasLayer::Fader);
    veil = object->Add<Veil>();
  }
  veil->Fall(scene, color, speed);
}

bool SceneFader::IsFading() { return veil && veil->IsRunning(); }

}  // namespace engine
