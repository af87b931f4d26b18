/*
 * Small answers to the player's actions: vibration, click sounds and texts that fly up from an
 * object. Sounds and effects go through the managers that GameController holds.
 */
#include "app/feedback.h"

#include "app/game_controller.h"
#include "app/music_manager.h"
#include "app/use_profile.h"
#include "screens/effects/money_effect_controller.h"

namespace pelmora::feedback {

void Pulse(platform::Haptic haptic) {
  // The player's vibration setting is read at each pulse, so a change takes effect at once. It
  // does not govern the click that Tap plays after it.
  if (UseProfile::OnVibration()) platform::Haptics::Play(haptic);
}

void Click() {
  // A box that closes because the game quits may find the app root gone.
  if (const auto game = GameController::Instance(); game && game->musicManager) game->musicManager->PlayClickSound();
}

// Needs a live app root with its music manager, which Click can do without.
void SecondClick() { GameController::Instance()->musicManager->PlayClick2Sound(); }

void Tap() {
  Pulse();
  Click();
}

// The text starts at the object's world position, and only the Player style sets the last flag.
void Notice(const Object& from, const std::string& text, NoticeStyle style, Color color) {
  GameController::Instance()->moneyEffectController->SpawnEffectText_FlyUp(from.WorldPosition(), text, color,
                                                                           style == NoticeStyle::Player);
}

void HintsGained(const Object& from, int amount) {
  constexpr Color kRewardYellow = Color::Hex(0xFFEB04);
  GameController::Instance()->moneyEffectController->SpawnEffect_FlyUp(from.WorldPosition(), GiftType::Hint, amount,
                                                                       kRewardYellow);
}

}  // namespace pelmora::feedback
