/*
 * Runs the loading screen from its first frame until the home scene or the first level takes over.
 * `Init` starts two routines side by side: one animates the text, the other waits for the
 * catalogue and picks the destination. A failed fetch of the first board leads to
 * `RetryFirstLevel`, which waits and fetches again, and this cycle repeats until a fetch succeeds.
 * Both routines write `txtLoading`, so the animation is stopped before any message is shown.
 */
#include "app/start_loading.h"

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/core/scenes.h"
#include "engine/core/screen.h"
#include "engine/io/localization.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/board/level.h"
#include "jigsaw/catalogue/config_controller.h"
#include "jigsaw/content/static_controller.h"
#include "platform/device.h"

namespace pelmora {
namespace {

constexpr int kFrameRate = 60;
constexpr float kLeastTimeShown = 2;
constexpr float kFillAfterWait = 0.3f;
constexpr float kDotTime = 1;
constexpr int kMostDots = 3;
// A level id, as `WasEverWon` expects, whereas `LoadFirstLevel` finds its level by show number.
constexpr int kFirstLevelId = 1;
/// How often the network is looked for while there is none.
constexpr float kOnlineCheckTime = 1;

}  // namespace

void StartLoading::Init() {
  Screen::SetTargetFrameRate(kFrameRate);
  progressBar->fillAmount = 0;
  StartRoutine(ChangeScene());
  loadingText_ = StartRoutine(LoadingText());
}

Routine StartLoading::ChangeScene() {
  // `Init` sets `loadingText_` only after starting this routine; the wait ensures that the handle
  // is there before it is stopped below.
  co_await Seconds(kLeastTimeShown);
  progressBar->fillAmount = kFillAfterWait;
  const Ref<ConfigController> catalogue = GameController::Instance()->configController;
  // A failed catalogue must end the wait too, or the failure message would never be reached.
  co_await Until([&] { return catalogue->IsConfigInit() || catalogue->HasFailed(); });
  if (catalogue->HasFailed()) {
    loadingText_.Stop();
    txtLoading->text = Localization::Get("loading_failed");
  } else if (!UseProfile::IsFirstTimeInstall() && DataLevelSave::WasEverWon(kFirstLevelId)) {
    co_await LoadHome();
  } else {
    LoadFirstLevel();
  }
}

Routine StartLoading::LoadHome() {
  const std::shared_ptr<const SceneLoad> load = Scenes::LoadAsync(SceneName::HOME_SCENE);
  while (!load->isDone) {
    // Dividing by `kReady` makes the bar full once the load reaches that progress, and the clamp
    // holds it there.
    progressBar->fillAmount = Clamp01(load->progress / SceneLoad::kReady);
    co_await NextFrame();
  }
}

void StartLoading::LoadFirstLevel() {
  UseProfile::SetIsFirstTimeInstall(false);
  UseProfile::SetCurrentLevel(1);
  const std::optional<LevelData> first = LevelConfigUtilities::GetLevelBundleByShowId(1);
  if (!first) return;
  Log::Debug("{}", first->ShowLevel());
  FetchFirstLevel(*first);
}

// The callbacks may run after this call returns, so they hold their own copy of `first` instead of
// the reference.
void StartLoading::FetchFirstLevel(const LevelData& first) {
  StaticController::Instance()->LoadAssetBundle<Level>(
      first.fileId, {.owner = this,
                     .success = [first](Ref<Level> board) { board->PlayLevel(first); },
                     .error =
                         [this, first] {
                           Log::Warning("Init load fail ");
                           StartRoutine(RetryFirstLevel(first));
                         },
                     .progress = [this](float fraction) { progressBar->fillAmount = Clamp01(fraction); }});
}

// Takes the level by value because the routine outlives the callback that starts it.
Routine StartLoading::RetryFirstLevel(LevelData first) {
  // Without it the screen would go on saying that it loads, for ever and at every launch.
  loadingText_.Stop();
  const FetchFailure failure = StaticController::Instance()->WhyFailed(first.fileId);
  // A device that is offline by now counts as offline whatever the fetch reported, so the player
  // is told about the connection.
  const bool isOffline = failure == FetchFailure::Offline || !platform::Device::IsReachable();
  txtLoading->text = Localization::Get(isOffline ? "first_level_failed" : "first_level_host_failed");
  if (isOffline) {
    while (!platform::Device::IsReachable()) co_await Seconds(kOnlineCheckTime);
  } else {
    // The host, or the way to it, is at fault: the player has nothing else to do, so it is asked again soon.
    co_await Seconds(static_cast<float>(retryPace_.Next()));
  }
  // Restarted only after the wait, so the message stays readable until the next try.
  loadingText_ = StartRoutine(LoadingText());
  FetchFirstLevel(first);
}

Routine StartLoading::LoadingText() {
  // The dots run 1, 2, 3, 1: from 3, 3 % 3 + 1 gives 1. The loop ends only when its handle is
  // stopped.
  for (int dots = 1;; dots = dots % kMostDots + 1) {
    txtLoading->text = "LOADING " + std::string(dots, '.');
    co_await Seconds(kDotTime);
  }
}

}  // namespace pelmora
