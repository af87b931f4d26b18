#pragma once

// Types that have no behaviour, on purpose.

#include "app/prelude.h"

namespace pelmora {

class Anim : public Component {};
class EmotionCtrl : public Component {};
class HitVFX : public Component {};

}  // namespace pelmora
