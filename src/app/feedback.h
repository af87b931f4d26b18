#pragma once

#include "platform/haptics.h"

namespace pelmora {

/// A pulse, when the player has vibration on.
void PlayHaptic(platform::Haptic haptic = platform::Haptic::Success);

/// What a button's handler does before it acts: the success pulse, then the click sound.
void PlayButtonFeedback();

}  // namespace pelmora
