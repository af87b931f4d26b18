#include "screens/home/btn_select_level.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/anim/tween.h"
#include "engine/core/events.h"
#include "engine/core/timer.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/content/static_controller.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_scene.h"
#include "screens/home/select_level_box.h"
#include "services/ads/admob_ads.h"
#include "services/analytics/analytics_controller.h"

namespace pelmora {
namespace {

constexpr float kPreviewRetryTime = 3;
constexpr float kDownloadIconFadeTime = 0.75f;

Ref<HomeScene> Home() { return HomeController::Instance()->homeScene; }

int VideosLeft(const LevelData& level) {
  return level.unlockCondition == UnlockCondition::Ads ? UseProfile::NumberAdsLeftToUnlock(level) : 0;
}

}  // namespace

int ProgressPercent(int placed, int pieceCount) {
  if (placed >= pieceCount) return 100;
  return static_cast<int>(std::nearbyint(100.0 * placed / pieceCount));
}

void BtnSelectLevel::Awake() {
  EventDispatcher::Instance().RegisterListener(EventID::DOWNLOAD_COMPLETE, this, [this](const std::any& payload) {
    const auto& download = std::any_cast<const DownloadStatus&>(payload);
    if (isUnlock && download.LocalPath == bundle.LocalPath()) OnDownloadComplete(download.State);
  });
  EventDispatcher::Instance().RegisterListener(EventID::DOWNLOAD_START, this, [this](const std::any& path) {
    if (isUnlock && std::any_cast<const std::string&>(path) == bundle.LocalPath()) ShowDownloading();
  });
}

void BtnSelectLevel::SetData(const LevelData& level) {
  bundle = level;
  id = level.ShowLevel();
  Reset();
  RequestPreview();
}

void BtnSelectLevel::RequestPreview() {
  const auto show = [this, levelId = bundle.levelId](const Sprite& preview) {
    if (Shows(levelId)) ShowLevel(preview);
  };
  const auto retry = [this, levelId = bundle.levelId] {
    if (!Shows(levelId)) return;
    // Only a cell that waits for the network says so. One whose host refused its picture is still the level that it
    // is, open or locked. Either asks again every few seconds, whatever the cause.
    const bool isWaitingForNetwork = IsNetworkFailure(StaticController::Instance()->WhyFailed(bundle.previewImageId));
    isWaitingForNetwork ? ShowWaiting() : ShowWithoutPreview();
    // A timer rather than a routine, which would end when the player looks at another tab.
    previewRetry_.Stop();
    previewRetry_ = Timer::After(this, kPreviewRetryTime, [this] { RequestPreview(); });
  };
  StaticController::Instance()->LoadSprite(bundle.previewImageId, {.owner = this, .success = show, .error = retry});
}

/// A finished card that says it waits for the network, rather than a spinner that never ends.
void BtnSelectLevel::ShowWaiting() {
  vica->SetActive(false);
  downloadBtn->Node().SetActive(false);
  waitingMark->SetActive(true);
  offlineSign->SetActive(true);
}

/// The level as it stands, open or locked, over a sketch of a picture.
void BtnSelectLevel::ShowWithoutPreview() {
  ShowLevel(StaticController::DefaultSprite());
  waitingMark->SetActive(true);
  offlineSign->SetActive(false);
}

/// Nothing of the level shown before may stay, least of all its being open.
void BtnSelectLevel::Reset() {
  previewRetry_.Stop();
  tween::Kill(downloadIcon);
  selfButton->onClick.Clear();
  downloadBtn->onClick.Clear();
  isUnlock = false;

  Node().name = fmt::format("Level {}", id);
  txtLevel->text = std::to_string(id);
  thumbnail->sprite = StaticController::DefaultSprite();
  for (const Ref<Object>& mark : {isLockImg, btnContinue, percent, waitingMark}) mark->SetActive(false);
  ShowVideosLeft(0);
  ShowDownloading();
}

void BtnSelectLevel::ShowLevel(const Sprite& preview) {
  vica->SetActive(false);
  waitingMark->SetActive(false);
  downloadBtn->Node().SetActive(false);
  thumbnail->sprite = preview;
  if (!IsEditorChoice() && id > UseProfile::LevelUnlock()) {
    UnlockImageHandle(false);
    thumbnail->effects = grayMaterial;
  } else {
    ShowUnlocked();
  }
  if (IsEditorChoice()) ShowVideosLeft(VideosLeft(bundle));
  ShowProgress();
}

void BtnSelectLevel::ShowUnlocked() {
  UnlockImageHandle(true);
  thumbnail->effects = DataLevelSave::WasEverWon(bundle.levelId) ? Effects{} : grayMaterial;
  const Ref<StaticController> cache = StaticController::Instance();
  if (cache->IsResourceExist(bundle.fileId)) return MakeTappable();
  btnContinue->SetActive(false);
  OfferDownload();
  // A board that is only fetched ahead of need is still offered: a tap makes the download the player's own.
  if (cache->IsPlayerDownload(bundle.fileId)) ShowDownloading();
}

void BtnSelectLevel::UnlockImageHandle(bool isThisUnlock) {
  isUnlock = isThisUnlock;
  isLockImg->scale = {1, 1};
  isLockImg->SetActive(!isUnlock);
  if (isUnlock) boder->color = kWhite;
  const int position = IsEditorChoice() ? UseProfile::CurrentLevelSpecial() : UseProfile::LevelUnlock();
  btnContinue->SetActive(id == position && !DataLevelSave::GetCompleteLevel(bundle.levelId));
}

void BtnSelectLevel::ShowVideosLeft(int count) {
  adsMore->SetActive(count > 1);
  adsMore->GetInChildren<Text>()->text = fmt::format("x{}", count);
  status->Node().SetActive(count == 1);
  status->sprite = spStatus.front();
}

void BtnSelectLevel::ShowProgress() {
  const int done = DataLevelSave::CountPlacedPieces(bundle.levelId, bundle.pieceCount);
  const bool isUnderWay = done != 0 && done != bundle.pieceCount && !DataLevelSave::GetCompleteLevel(bundle.levelId);
  percent->SetActive(isUnderWay);
  if (isUnderWay) percentText->text = fmt::format("{}%", ProgressPercent(done, bundle.pieceCount));
}

void BtnSelectLevel::MakeTappable() {
  downloadBtn->Node().SetActive(false);
  selfButton->onClick.Clear();
  selfButton->onClick.Connect(this, &BtnSelectLevel::SelectLevel);
}

void BtnSelectLevel::OfferDownload() {
  downloadBtn->Node().SetActive(true);
  downloadBtn->interactable = true;
  downloadBtn->onClick.Clear();
  downloadBtn->onClick.Connect(this, &BtnSelectLevel::Download);
  downloadIcon->SetEnabled(true);
  downloadIcon->color = kWhite;
}

void BtnSelectLevel::ShowDownloading() {
  downloadBtn->Node().SetActive(true);
  downloadBtn->interactable = false;
  downloadIcon->SetEnabled(false);
  vica->SetActive(true);
}

void BtnSelectLevel::Download() {
  feedback::Tap();
  ShowDownloading();
  const auto finish = [this, levelId = bundle.levelId] {
    if (Shows(levelId)) OnDownloadComplete(true);
  };
  // The failure belongs to the screen: the player hears of it even when this cell is gone.
  StaticController::Instance()->DownloadResource(
      bundle.fileId, ResourceKind::Board,
      {.owner = Home(), .success = Owned(this, finish), .error = [fileId = bundle.fileId] {
         Home()->ShowConnectionFailure(StaticController::Instance()->WhyFailed(fileId));
       }});
}

void BtnSelectLevel::OnDownloadComplete(bool downloadStatus) {
  vica->SetActive(false);
  downloadBtn->interactable = true;
  tween::Kill(downloadIcon);
  if (downloadStatus) {
    downloadBtn->onClick.Clear();
    tween::Tint(downloadIcon, kClear, kDownloadIconFadeTime).OnComplete(this, [this] { MakeTappable(); });
    UnlockImageHandle(true);
  } else {
    // The level is as open as before; only its board is missing, and the player may ask for it again.
    OfferDownload();
    btnContinue->SetActive(false);
  }
}

void BtnSelectLevel::SelectLevel() {
  feedback::Tap();
  if (!IsEditorChoice()) {
    if (isUnlock) Home()->selectLevelBox->SetUI(bundle);
    return;
  }
  GameController::Instance()->AnalyticsController->SelectLevelEditorChoice(bundle.levelId);
  switch (bundle.unlockCondition) {
    case UnlockCondition::Free:
    case UnlockCondition::Ads:
    case UnlockCondition::Premium: VideosLeft(bundle) > 0 ? WatchVideo() : Home()->selectLevelBox->SetUI(bundle); break;
    default:
      // A condition from a newer catalogue, which this build cannot honour.
      break;
  }
}

void BtnSelectLevel::WatchVideo() {
  // The video counts for the level that was tapped, whatever has become of the cell by its end.
  const auto reward = [cell = Ref<BtnSelectLevel>(this), level = bundle] {
    UseProfile::DecreaseNumberAdsLeftToUnlock(level);
    if (!cell) return;
    const int left = VideosLeft(level);
    if (cell->Shows(level.levelId)) cell->ShowVideosLeft(left);
    if (left <= 0) Home()->selectLevelBox->SetUI(level);
  };
  const auto fail = [this] {
    feedback::Notice(Node(), "Load Ads Fail!\nTry again later!", feedback::NoticeStyle::Text);
  };
  GameController::Instance()->admobAds->ShowVideoReward(reward, Owned(this, fail), nullptr,
                                                        ActionWatchVideo::UnlockPic);
}

}  // namespace pelmora
