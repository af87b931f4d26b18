#include "jigsaw/board/game_scene.h"

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/core/events.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/level.h"
#include "jigsaw/board/tutorial_controller.h"
#include "screens/feedback.h"
#include "screens/popups/settings_box.h"
#include "services/ads/admob_ads.h"
#include "services/analytics/analytics_controller.h"
#include "services/remoteconfig/remote_config_controller.h"
#include "story/home/popup_suggest_story.h"

namespace pelmora {
namespace {

constexpr float kFillTime = 0.4f, kFullBar = 0.95f;
constexpr float kFocusScale = 1.1f, kFocusTime = 0.5f;
constexpr Color kNoticeGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void GameScene::Start() {
  if (!instance) instance = this;
}

void GameScene::Init() {
  SetSolutionScreen();
  const bool isTeaching = UseProfile::CurrentLevel() == kFirstLevel;
  const Ref<Level> level = GamePlayController::Instance()->level;
  hintBtn->Node().SetActive(!isTeaching);
  homeBtn->Node().SetActive(!isTeaching || DataLevelSave::WasEverWon(kFirstLevel));
  // Bound even while hidden, because the teaching hand brings the button out.
  if (level && !level->isWin) hintBtn->onClick.Connect(this, &GameScene::OnClickCheckHint);
  SetWholeColor(nextLv->Node(), kClear);
  SetWholeColor(replayLv->Node(), kClear);
  SetTextHint();
  EventDispatcher::Instance().RegisterListener(EventID::WATCH_EXTRA_COIN_ADS, this,
                                               [this](const std::any&) { SetTextHint(); });
  EventDispatcher::Instance().RegisterListener(EventID::CHANGE_COIN, this, [this](const std::any&) { SetTextCoins(); });
  fillProgress->fillAmount = 0;
  isWatchSaveVideoAds = false;

  if (RemoteConfigController::GetBoolConfig("first_open_story", false) && DataLevelSave::IsFirstStory()) {
    if (const auto box = PopupSuggestStory::Setup()) box->Show();
    DataLevelSave::SetIsFirstStory(false);
  }
}

void GameScene::InitEmoji() {
  const auto hiddenCopy = [&](const Ref<Object>& original) {
    const Ref<Object> copy = Instantiate(original, posSpawn);
    copy->SetActive(false);
    return copy;
  };
  for (const Ref<Object>& emoji : emojiFunPrefabs) {
    Log::Info("init");
    emoji1Objs.push_back(hiddenCopy(emoji));
  }
  for (const Ref<Object>& emoji : emojiThinkPrefabs) emoji2Objs.push_back(hiddenCopy(emoji));
}

void GameScene::PlayEmoji(EmojiGame emoji) {
  if (emoji == EmojiGame::Sad) return;
  const Ref<Object> shown = emoji == EmojiGame::Fun ? emoji1Objs.at(0) : emoji2Objs.at(Random::Range(0, 2));
  shown->SetActive(true);
  shown->Get<Animator>()->Rewind();
}

void GameScene::SetTextHint() {
  const int hints = UseProfile::Hint();
  txtHint->text = std::to_string(hints);
  txtHint->Node().SetActive(hints > 0);
  iconAdsHint->SetActive(hints <= 0);
}

void GameScene::SetFillProgress(float progress) {
  tween::Kill(fillProgress);
  tween::Fill(fillProgress, progress, kFillTime).OnComplete(this, [this, progress] {
    if (progress >= kFullBar) fillProgress->fillAmount = 0;
  });
}

void GameScene::FocusOnHintBtn(bool value) {
  enableHintFocus = value;
  tween::Kill(hintBtn->Node());
  const Tween scaling = tween::Scale(hintBtn->Node(), value ? kFocusScale : 1, kFocusTime);
  if (value) scaling.Loops(Tween::kForever, LoopKind::Yoyo);
}

void GameScene::OnClickCheckHint() {
  const Ref<TutorialController> tutorial = GamePlayController::Instance()->tutorialController;
  const bool hasHint = UseProfile::Hint() > 0;
  hasHint ? PlayHaptic() : PlayButtonFeedback();
  if (hasHint) {
    tutorial->CheckHint();
    UseProfile::SetHint(UseProfile::Hint() - 1);
  } else {
    const auto noVideo = [this] {
      feedback::Notice(hintBtn->Node(), "No video at the moment!", feedback::NoticeStyle::Text, kNoticeGrey);
    };
    GameController::Instance()->admobAds->ShowVideoReward(Owned(tutorial, [tutorial] { tutorial->CheckHint(); }),
                                                          Owned(this, noVideo), {}, ActionWatchVideo::Hint);
  }
  SetTextHint();
}

void GameScene::OnClickSetting() {
  PlayButtonFeedback();
  SettingsBox::Setup(false, {})->OnShow();
}

void GameScene::OnClickBackHomeScene() {
  PlayButtonFeedback();
  LogResult(false);
  AfterInterstitial("back_home", [] { GameController::LoadScene(SceneName::HOME_SCENE); });
}

void GameScene::LogResult(bool isPassed) {
  const Ref<Level> level = GamePlayController::Instance()->level;
  if (!level) return;
  AnalyticsController::LogLevelComplet(level->bundle.ShowLevel(), ToString(level->bundle.levelType),
                                       isPassed ? LevelStatus::Pass : LevelStatus::Fail);
}

void GameScene::AfterInterstitial(const std::string& placement, Action then) {
  GameController::Instance()->admobAds->ShowInterstitialClick(false, placement, Owned(this, std::move(then)));
}

}  // namespace pelmora
