/*
 * Opaque colour constants, each channel a share from 0 to 1.
 */
#pragma once

#include "app/prelude.h"

namespace pelmora {

/// The studio's named colours.
struct ColorDefine {
  // DebugTool::Color multiplies by 255 and drops the fraction, so this one is logged as #46CC61.
  static constexpr Color Emerald{0.275f, 0.8f, 0.384f, 1};
  static constexpr Color Brown{0.52f, 0.24f, 0.13f, 1};
  static constexpr Color Lima{0.506f, 0.69f, 0.118f, 1};
  static constexpr Color Purple{0.384f, 0.275f, 0.8f, 1};
  static constexpr Color HoiDo{0.945f, 0.224f, 0.239f, 1};
  static constexpr Color KhaDo{0.961f, 0.098f, 0.118f, 1};
  static constexpr Color DoDen{0.333f, 0, 0.008f, 1};
};

}  // namespace pelmora
