#pragma once

// Types that have no behaviour, on purpose.

#include "app/prelude.h"

namespace pelmora {

class BackgroudController : public Component {};
class BtnSelectLevel2 : public Component {};

}  // namespace pelmora
