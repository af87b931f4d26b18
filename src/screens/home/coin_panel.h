#pragma once

#include "app/prelude.h"

namespace pelmora {

/// The coin display.
class CoinPanel : public Component {};

}  // namespace pelmora
