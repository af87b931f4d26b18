#pragma once

#include "app/prelude.h"

// Types that have no behaviour, on purpose.

namespace pelmora {

class ConfigTextureFileToBuildAssetBundle : public Component {};
class EditTextura : public Component {};

}  // namespace pelmora
