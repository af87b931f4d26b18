/*
 * Plays the cut-scene on fixed delays, 11.5 seconds in all, and then loads the play scene. SkipBtn
 * loads the same scene without the wait.
 */
#include "story/home/intro_controller.h"

#include "app/game_controller.h"
#include "app/use_profile.h"

namespace pelmora {
namespace {

constexpr float kCalmTime = 3, kStormTime = 4, kDipTime = 1, kWalkTime = 3, kLastDipTime = 0.5f;

}  // namespace

Routine IntroController::PlayIntro() {
  animStart->State().Set(0, "action1", false);
  co_await Seconds(kCalmTime);
  animStart->State().Set(0, "action2", false);
  tent->SetActive(true);
  mothercry->SetActive(true);
  co_await Seconds(kStormTime);
  stateScreen->Node().SetActive(true);
  co_await Seconds(kDipTime);
  // The shots change places a second after the dip began, so that the cut falls in the dark.
  animStart->Node().SetActive(false);
  animEnd->Node().SetActive(true);
  animEnd->State().Set(0, "action3", false);
  stepFoot->SetActive(true);
  co_await Seconds(kWalkTime);
  stateScreen->Rewind();
  co_await Seconds(kLastDipTime);
  // Stored before the load, because the play scene reads its level from here when it starts.
  UseProfile::SetCurrentNewGamePlayLevel(1);
  GameController::LoadScene(SceneName::NEW_GAMEPLAY);
}

void IntroController::SkipBtn() {
  Log::Debug("skippp");
  GameController::LoadScene(SceneName::NEW_GAMEPLAY);
}

}  // namespace pelmora
