/*
 * Takes one spot from closed, through blinking, to solved. `Init` counts the awaited keys and
 * leaves the box off; `Open` turns on the box and the marker, and `InDone` turns both off again.
 * The box's enabled state is all that `IsOpen` reports. Once a key has landed, `StartAnim` shows
 * the picture through a flash and a dissolve, and the scene's own `StartAnim` runs after the
 * dissolve.
 */
#include "story/play/target.h"

#include "story/play/anim_controller.h"
#include "story/play/game_play_story_ctrl.h"
#include "story/play/key_thing.h"
#include "story/play/scroll_ctrl.h"

namespace pelmora {
namespace {

constexpr float kBlinkAlpha = 0.2f, kBlinkTime = 1;
/// By then the rig shows the mended thing itself.
constexpr float kSolvedPictureTime = 2;

}  // namespace

void Target::Init() {
  NumberOfKey = static_cast<int>(listIDKeyCanDrag.size());
  NumberKeyDragged = 0;
  colorValue = fadeValue = 0;
  isDone = false;
  BoxColliderInit();
  SetIntialSizeHint();
}

void Target::BoxColliderInit() {
  box->size = Node().Size();
  box->SetEnabled(false);
}

void Target::Open() {
  box->SetEnabled(true);
  hint->Node().SetActive(true);
  InitHint();
}

// Stops the running blink first, so that opening twice leaves one tween on the marker.
void Target::InitHint() {
  OnDisableHint();
  blinkingCoroutine = StartRoutine(Blink());
}

void Target::OnDisableHint() {
  blinkingCoroutine.Stop();
  tween::Kill(hint);
}

void Target::InDone() {
  box->SetEnabled(false);
  OnDisableHint();
  hint->Node().SetActive(false);
}

Routine Target::Blink() {
  // One tween that goes to and fro for ever, so that the window knows it for a loop that nobody waits on.
  co_await tween::Fade(hint, kBlinkAlpha, kBlinkTime).Eased(Ease::InOutQuad).Loops(Tween::kForever, LoopKind::Yoyo);
}

// With keys 4 and 7 to come, both ids give true and `CorrectIDDrag` becomes 4, so true alone does
// not mean that it is this key's turn.
bool Target::CheckCanDrag(int id) {
  if (listIDKeyCanDrag.empty()) return false;
  CorrectIDDrag = listIDKeyCanDrag.front();
  return std::ranges::count(listIDKeyCanDrag, id) > 0;
}

// The list must not be empty here. `isDone` turns true at the first key, even when more are to
// come.
void Target::Accept() {
  listIDKeyCanDrag.erase(listIDKeyCanDrag.begin());
  ++NumberKeyDragged;
  isDone = true;
}

void Target::StartAnim(Ref<KeyThing> key) {
  const Ref<GamePlayStoryCtrl> story = GamePlayStoryCtrl::Instance();
  story->animCtrl->CorrectAnimActive();
  if (!thumnails->sprite) return story->StartAnim(key);
  thumnails->Node().SetActive(true);
  thumnails->SetNativeSize();
  thumnails->color = kWhite.WithAlpha(0);
  story->hScrollController->scroll->SetEnabled(true);
  ColorChange(key);
  StartRoutine(SetFalseImage(thumnails));
}

void Target::ColorChange(Ref<KeyThing> key) {
  Flash([this, key] {
    thumnails->color = kWhite;
    goalsPostCoroutine = StartRoutine(ShaderChange(key));
  });
}

Routine Target::ShaderChange(Ref<KeyThing> key) {
  co_await Dissolve();
  GamePlayStoryCtrl::Instance()->StartAnim(key);
}

// Runs beside the flash and the dissolve, not after them.
Routine Target::SetFalseImage(Ref<Image> image) {
  co_await Seconds(kSolvedPictureTime);
  image->Node().SetActive(false);
}

}  // namespace pelmora
