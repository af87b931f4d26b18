/*
 * Animates the home widget that counts tokens towards a chapter's cost. InitHelp opens it at the
 * count from before the gain, and UpdateFillProgress moves the bar as tokens land. The number in
 * the text is left to the caller, through SetCount.
 */
#include "story/home/help_story.h"

#include "engine/anim/tween.h"
#include "engine/core/saturating.h"
#include "jigsaw/board/data_level_save.h"
#include "screens/home/home_scene.h"

namespace pelmora {
namespace {

constexpr float kFillTime = 0.3f;
constexpr float kOpenTime = 0.4f, kCloseTime = 0.3f;

}  // namespace

int TokensBeforeGift() {
  return std::max(0, SaturatingSub(DataLevelSave::TotalJigsaw(), DataLevelSave::CurrentJigsaw));
}

void HelpStory::InitHelp(const StoryElement& story) {
  Object& body = btn->Node();
  // A closing tween may still be running, and its end would hide the widget that is being opened.
  tween::Kill(body);
  body.SetActive(true);
  body.scale = Vec2(0);
  tween::Scale(body, 1, kOpenTime).Eased(Ease::OutBack);
  icon->sprite = story.icon;
  totaljig = story.numberJigsaw;
  txtCost->text = totaljig > 0 ? fmt::format("/ {}", totaljig) : "";
  SetCount(arrived_ = TokensBeforeGift());
  fillProgress->fillAmount = Share();
}

// A chapter without a cost counts as full, which also keeps zero out of the division.
float HelpStory::Share() const { return totaljig > 0 ? Clamp01(static_cast<float>(arrived_) / totaljig) : 1; }

void HelpStory::UpdateFillProgress(int number) {
  arrived_ += number;
  tween::Kill(fillProgress);
  tween::Fill(fillProgress, Share(), kFillTime);
  // Judged by the saved total, not by arrivals: with cost 10, total 12 and 5 tokens in flight, the
  // bar starts at 0.7, yet this is true from the first landing.
  finish = DataLevelSave::TotalJigsaw() >= totaljig;
  if (finish) iconHelp->SetActive(true);
}

void HelpStory::OpenStory() { homeScene->SelectTable(HomeScene::kStoryTab); }

void HelpStory::CloseAnim() {
  if (!finish) Dismiss();
}

void HelpStory::Dismiss() {
  const Ref<Object> body = btn->Node();
  tween::Kill(body);
  tween::Scale(body, 0, kCloseTime).Eased(Ease::InBack).OnComplete(this, [body] { body->SetActive(false); });
}

}  // namespace pelmora
