/*
 * Flies the last board's tokens one by one into the home widget and then removes itself. Init
 * shows the gift for a second and runs Play, unless a tap has started it sooner. CurrentJigsaw is
 * cleared only after the last token has been sent, because the widget's starting count is worked
 * out from it.
 */
#include "story/home/jigsaw_gift_recive.h"

#include "engine/anim/tween.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/play/anim_point_ui.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_scene.h"
#include "story/home/help_story.h"

namespace pelmora {
namespace {

constexpr float kShowTime = 1, kShrinkTime = 1;
constexpr float kTokenInterval = 0.3f;
constexpr float kTokenScale = 0.2f, kTokenShrinkTime = 0.6f;
constexpr float kJumpHeight = 30, kJumpTime = 1.5f;
constexpr float kLingerTime = 3;

HomeScene& Home() { return *HomeController::Instance()->homeScene; }

}  // namespace

Routine JigsawGiftRecive::Init() {
  txtNumber->text = fmt::format("x{}", DataLevelSave::CurrentJigsaw);
  Home().helpStory->SetCount(TokensBeforeGift());
  button->onClick.Connect(this, [this] { StartRoutine(Play()); });
  co_await Seconds(kShowTime);
  co_await Play();
}

Routine JigsawGiftRecive::Play() {
  // The tap and Init both come here. The first call does the work, and a later one ends at once.
  if (std::exchange(click, true)) co_return;
  Home().InitHelpStoryIcon();
  shownCount_ = TokensBeforeGift();
  button->SetEnabled(false);
  backdrop->SetEnabled(false);
  txtNumber->Node().SetActive(false);
  posJigsaw->SetActive(false);
  tween::Scale(anim, 0, kShrinkTime);
  // Five tokens leave at 0, 0.3, 0.6, 0.9 and 1.2 seconds. The last lands at 2.7, well inside the
  // linger time, which runs from 1.5 to 4.5.
  for (int left = DataLevelSave::CurrentJigsaw; left > 0; --left) {
    SendToken();
    co_await Seconds(kTokenInterval);
  }
  DataLevelSave::CurrentJigsaw = 0;
  co_await Seconds(kLingerTime);
  Home().helpStory->SetCount(DataLevelSave::TotalJigsaw());
  Home().helpStory->CloseAnim();
  Node().Destroy();
}

void JigsawGiftRecive::SendToken() {
  const Ref<HelpStory> widget = Home().helpStory;
  const Ref<Object> token = Instantiate(jigsawPrefabs, Node());
  token->SetWorldPosition(posJigsaw->WorldPosition());
  tween::Scale(token, kTokenScale, kTokenShrinkTime);
  tween::Jump(token, widget->posEnd->WorldPosition(), kJumpHeight, 1, kJumpTime)
      .OnComplete(this, [this, token, widget] {
        BumpCounter(widget->posIconJig, widget->txtJigsaw->Node());
        token->SetActive(false);
        // Counts landings and not launches, so that the number and the bar move together.
        widget->SetCount(++shownCount_);
        widget->UpdateFillProgress(1);
      });
}

}  // namespace pelmora
