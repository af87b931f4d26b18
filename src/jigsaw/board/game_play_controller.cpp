/*
 * Brings up the board scene and holds the state that its parts share. It copies the app's chosen
 * board under the scene's mask, lets the copy prepare itself, and only then sets up the interface,
 * which reads the board. Settled slots report back here to have their pictures stacked and the
 * counter rewritten. With no chosen board the player is sent home and `level` stays empty.
 */
#include "jigsaw/board/game_play_controller.h"

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/board/game_scene.h"
#include "jigsaw/board/level.h"
#include "services/remoteconfig/remote_config_controller.h"

namespace pelmora {
namespace {

constexpr int kFirstRateLevel = 3, kLastRateLevel = 15, kRateInterval = 5;
constexpr int kLastLevelWithoutIdleTimer = 2;
constexpr float kIdleTime = 5;

}  // namespace

void GamePlayController::OnAwake() {
  GameController::Instance()->currentScene = SceneType::GamePlay;
  Init();
}

void GamePlayController::Init() {
  // Emptied before the board is prepared, because settling its saved pieces fills the list again
  // through `SortingLayer`.
  goalsPosts.clear();
  gameScene->InitEmoji();
  InitLevel();
  gameScene->Init();
  isBannerShow = true;
}

void GamePlayController::InitLevel() {
  const Ref<GameController> app = GameController::Instance();
  if (!app->currentLevel) {
    GameController::LoadScene(SceneName::HOME_SCENE);
    app->currentScene = SceneType::MainHome;
    return;
  }
  level = Instantiate(app->currentLevel, gameScene->maskLevel);
  CountDonePiece();
  level->Init();
  state = level->isWin ? StateGame::Win : StateGame::Playing;
}

void GamePlayController::CountDonePiece() {
  const int id = level->bundle.levelId;
  const std::vector<int> saved = DataLevelSave::PlacedPieces(id);
  const auto& slots = level->lsDataGoalsPost;
  // Slots are counted rather than saved ids, which may repeat or belong to another cut of the picture.
  const auto isSaved = [&](const Ref<GoalsPost>& slot) { return std::ranges::count(saved, slot->id) > 0; };
  const auto done = DataLevelSave::GetCompleteLevel(id) ? std::ssize(slots) : std::ranges::count_if(slots, isSaved);
  gameScene->numberPiece->text = fmt::format("{}/{}", done, slots.size());
}

void GamePlayController::SortingLayer(const Ref<GoalsPost>& slot) {
  // With ids 2, 5 and 9 settled, 7 goes in at index 2, before the 9. Its picture then takes
  // sibling index 3, one more than its place in the list, because the background holds index 0.
  const auto place = goalsPosts.insert(std::ranges::upper_bound(goalsPosts, slot->id, {}, &GoalsPost::id), slot);
  Object& picture = slot->thumnails->Node();
  picture.SetParent(midCanvas, Object::Keep::World);
  bgImgLv->Node().SetSiblingIndex(0);
  picture.SetSiblingIndex(static_cast<int>(place - goalsPosts.begin()) + 1);
}

bool GamePlayController::IsRateLevel(int showLevel, int first, int last) {
  // The later levels are multiples of five, not steps counted from `first`: with 3 and 15 they are
  // 3, 5, 10 and 15.
  return showLevel == first || (showLevel > first && showLevel <= last && showLevel % kRateInterval == 0);
}

bool GamePlayController::IsShowRate() const {
  return UseProfile::CanShowRate() && !DataLevelSave::WasEverWon(level->bundle.levelId) &&
         IsRateLevel(level->bundle.ShowLevel(),
                     RemoteConfigController::GetIntConfig("level_start_show_rate", kFirstRateLevel),
                     RemoteConfigController::GetIntConfig("max_level_show_rate", kLastRateLevel));
}

void GamePlayController::TestLevel() {
  level->TestLevel();
  btnTestLevel->interactable = false;
}

void GamePlayController::FixedUpdate() {
  if (UseProfile::CurrentLevel() <= kLastLevelWithoutIdleTimer) return;
  timerCountUseHint += kFixedStep;
  // The exchange runs only once the time has passed, so the line is logged once until
  // `ResetIsPlayAnim` clears the flag.
  if (timerCountUseHint > kIdleTime && !std::exchange(isPlayanim, true)) Log::Debug("play=====");
}

void GamePlayController::ResetIsPlayAnim() {
  timerCountUseHint = 0;
  isPlayanim = false;
}

void GamePlayController::ResetDay() {
  const auto dayOf = [](DateTime time) { return std::chrono::floor<std::chrono::days>(time); };
  // Calendar days are compared, not elapsed hours: 23:59 and 00:01 count as different days.
  if (dayOf(Clock::Now()) != dayOf(UseProfile::LastTimeOnline())) UseProfile::SetLastTimeOnline(Clock::Now());
}

}  // namespace pelmora
