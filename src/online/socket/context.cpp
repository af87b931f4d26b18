/*
 * Answers the socket client's questions about the player, the level range and the device. The
 * level limit is read from the remote configuration at each call, so callers should not expect it
 * to stay the same during a run.
 */
#include "online/socket/context.h"

#include "online/socket/responses.h"
#include "platform/app.h"
#include "platform/device.h"
#include "services/remoteconfig/remote_config_controller.h"

namespace pelmora {
namespace {

constexpr int kLevelsWithCages = 2500, kLevelsWithoutCages = 1700;

}  // namespace

std::shared_ptr<ProfileModel> Context::CurrentUserPlayfabProfile() {
  return profile ? profile : std::make_shared<ProfileModel>();
}

int Context::MAX_LEVEL() {
  return RemoteConfigController::GetBoolConfig("test_level_cage_boom", true) ? kLevelsWithCages : kLevelsWithoutCages;
}

void Context::ExitGame() { platform::App::RequestQuit(); }

int Context::GetSDKLevel() { return platform::Device::ApiLevel(); }

}  // namespace pelmora
