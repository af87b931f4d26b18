#pragma once

#include <string>

#include "app/prelude.h"
#include "platform/haptics.h"

/// How the game answers the player: a pulse, a click, a few floating words.
namespace pelmora::feedback {

/// Only when the player has vibration on.
void Pulse(platform::Haptic haptic = platform::Haptic::Success);
void Click();
/// The brighter click of the home screen's cards.
void SecondClick();
/// What most buttons do before they act: the pulse, then the click.
void Tap();

enum class NoticeStyle {
  /// Rises slowly and fades on its way.
  Text,
  /// A short hop.
  Player
};

void Notice(const Object& from, const std::string& text, NoticeStyle style, Color color = kRed);
/// A hint icon and its amount.
void HintsGained(const Object& from, int amount);

}  // namespace pelmora::feedback
