#pragma once

// Types with no behaviour.

#include "app/prelude.h"

namespace pelmora {

class UUIDiOS : public Component {};

}  // namespace pelmora
