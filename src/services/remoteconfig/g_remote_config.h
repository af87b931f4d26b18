#pragma once

#include "services/remoteconfig/remote_config_reader.h"

namespace pelmora {

/// The socket client's remote-config reader. It shares no state with `RemoteConfigController`.
class GRemoteConfig : public RemoteConfigReader<GRemoteConfig> {};

}  // namespace pelmora
