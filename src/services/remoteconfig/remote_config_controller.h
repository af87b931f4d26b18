#pragma once

#include "services/remoteconfig/remote_config_reader.h"

namespace pelmora {

/// The game's tuning values. Read one where it is used, with its default beside it:
/// `RemoteConfigController::GetIntConfig("level_start_show_rate", 3)`.
class RemoteConfigController : public RemoteConfigReader<RemoteConfigController> {
 public:
  /// This run's fetch has ended, well or badly.
  static bool IsFetchDone() { return State().isFetchDone; }
};

}  // namespace pelmora
