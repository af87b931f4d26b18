#pragma once

#include "app/prelude.h"

namespace pelmora {

class MoneyEffectController;

/// The layer of notices and flying rewards, above the popups. `appRoot` must fill the screen.
Ref<MoneyEffectController> BuildEffectsLayer(Ref<Object> appRoot);

}  // namespace pelmora
