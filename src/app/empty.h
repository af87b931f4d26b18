#pragma once

// Types that have no behaviour, on purpose.

#include "app/prelude.h"

namespace pelmora {

class SelfDefine : public Component {};

}  // namespace pelmora
