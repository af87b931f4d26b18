#pragma once

#include <string>

#include "app/feedback.h"
#include "app/prelude.h"

/// How the screens answer the player: a click, a few floating words.
namespace pelmora::feedback {

void Click();
/// The brighter click of the home screen's cards.
void SecondClick();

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
