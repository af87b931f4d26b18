/*
 * Sets up the board scene's interface and handles its hint and home buttons. `InitEmoji` must run
 * before `PlayEmoji`, which only reveals copies made there, and `Init` must follow the board's own
 * preparation because it asks whether the board is already won. Buttons that leave the scene pass
 * their scene change to `AfterInterstitial`, so it waits for the advert.
 */
#include "jigsaw/board/game_scene.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/core/events.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/level.h"
#include "jigsaw/board/tutorial_controller.h"
#include "services/ads/admob_ads.h"
#include "services/analytics/analytics_controller.h"
#include "services/remoteconfig/remote_config_controller.h"
#include "story/home/popup_suggest_story.h"

namespace pelmora {

void GameScene::Start() {
  if (!instance) instance = this;
}

void GameScene::Init() {
  SetSolutionScreen();
  // The first level keeps the player on the board until it has been won once; a replay of it may be left.
  const bool isFirstLevel = UseProfile::CurrentLevel() == kFirstLevel;
  const Ref<Level> level = GamePlayController::Instance()->level;
  hintBtn->Node().SetActive(!isFirstLevel);
  homeBtn->Node().SetActive(!isFirstLevel || DataLevelSave::WasEverWon(kFirstLevel));
  // Bound even while hidden, because the teaching hand brings the button out.
  if (level && !level->isWin) hintBtn->onClick.Connect(this, &GameScene::OnClickCheckHint);
  // Both buttons start out clear; `WinScene` is what offers them.
  SetWholeColor(nextLv->Node(), kClear);
  SetWholeColor(replayLv->Node(), kClear);
  SetTextHint();
  EventDispatcher::Instance().RegisterListener(EventID::WATCH_EXTRA_COIN_ADS, this,
                                               [this](const std::any&) { SetTextHint(); });
  EventDispatcher::Instance().RegisterListener(EventID::CHANGE_COIN, this, [this](const std::any&) { SetTextCoins(); });
  fillProgress->fillAmount = 0;
  // A video watched in an earlier visit to the scene does not pay for saves in this one.
  isWatchSaveVideoAds = false;

  // The flag is used up only when the popup is really shown. While the remote switch is off it
  // stays set, so the story can still be suggested on a later visit.
  if (RemoteConfigController::GetBoolConfig("first_open_story", false) && DataLevelSave::IsFirstStory()) {
    PopupSuggestStory::Setup()->Show();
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
    Log::Debug("init");
    emoji1Objs.push_back(hiddenCopy(emoji));
  }
  for (const Ref<Object>& emoji : emojiThinkPrefabs) emoji2Objs.push_back(hiddenCopy(emoji));
}

void GameScene::PlayEmoji(EmojiGame emoji) {
  if (emoji == EmojiGame::Sad) return;
  // `at` throws on a missing entry, so the fun list needs at least one prefab. Kinds other than
  // `Sad` and `Fun` draw from the thinking list.
  const Ref<Object> shown = emoji == EmojiGame::Fun ? emoji1Objs.at(0) : emoji2Objs.at(Random::Range(0, 2));
  shown->SetActive(true);
  // Nothing here hides an emoji again, so one that is still active has to be rewound to play from
  // its start.
  shown->Get<Animator>()->Rewind();
}

void GameScene::OnClickCheckHint() {
  BuyHint(Owned(GamePlayController::Instance()->tutorialController.Get(), &TutorialController::CheckHint), false);
}

void GameScene::OnClickBackHomeScene() {
  feedback::Tap();
  LogResult(false);
  AfterInterstitial("back_home", [] { GameController::LoadScene(SceneName::HOME_SCENE); });
}

void GameScene::LogResult(bool isPassed) {
  const Ref<Level> level = GamePlayController::Instance()->level;
  // Without a board there is no level to report, but the home button must still work.
  if (!level) return;
  AnalyticsController::LogLevelComplet(level->bundle.ShowLevel(), ToString(level->bundle.levelType),
                                       isPassed ? LevelStatus::Pass : LevelStatus::Fail);
}

void GameScene::AfterInterstitial(const std::string& placement, Action then) {
  // Tying `then` to this scene matters because callers pass steps that read the current board.
  GameController::Instance()->admobAds->ShowInterstitialClick(false, placement, Owned(this, std::move(then)));
}

}  // namespace pelmora
