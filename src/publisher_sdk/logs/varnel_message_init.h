#pragma once

#include "publisher_sdk/core/varnel_init.h"

namespace publisher_sdk {

/// Fixes the records' common values for the run, once the A/B exchange and the counters have had their turn.
class VarnelMessageInit : public IVarnelInit {
 public:
  void Init() override;
  int GetPriority() const override { return 99; }
};

}  // namespace publisher_sdk
