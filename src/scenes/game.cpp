#include "scenes/game.h"

#include <malloc.h>

#include <optional>

#include "app/application_start.h"
#include "app/names.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/store.h"
#include "engine/render/texture.h"
#include "engine/ui/presenter.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "scenes/registry.h"
#include "server/local_services.h"

namespace pelmora {
namespace {

/// Serves the hosts that the settings leave out, and makes the completed settings the current ones.
std::unique_ptr<server::LocalServices> StartLocalServices(platform::Settings settings) {
  std::unique_ptr<server::LocalServices> services;
  if (!settings.hosts.IsComplete()) {
    services = std::make_unique<server::LocalServices>(
        server::Options{.dataDir = Paths::Data() / "server", .contentDir = Paths::Content()});
    settings.hosts.FillFrom(services->Address());
  }
  platform::Settings::SetCurrent(std::move(settings));
  return services;
}

/// Frees the pixels of all that a new scene does not show, and starts decoding what it does.
void KeepOnlyShownTextures() {
  DrawList list;
  Presenter::Present(list);
  std::vector<Texture*> shown;
  for (const DrawList::Batch& batch : list.Batches()) {
    if (batch.texture) shown.push_back(batch.texture.get());
  }
  Texture::KeepOnly(shown);
}

/// Left to itself the allocator comes to serve pictures from heaps that it never gives back.
void ReturnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
  constexpr int kLargeBlock = 256 << 10;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

/// A minimised game is silent.
class MuteWhilePaused : public Component {
  void OnApplicationPause(bool isPaused) override { Audio::SetMuted(Audio::MuteReason::LostFocus, isPaused); }
};

}  // namespace

/// In the order they start; they end in the reverse.
struct Game::Layers {
  Layers(platform::Settings settings, bool hasSound)
      : services(StartLocalServices(std::move(settings))), audio(hasSound ? std::make_unique<Audio>() : nullptr) {}

  FolderLock lock{Paths::Data()};
  std::unique_ptr<server::LocalServices> services;
  Store store{Paths::Data() / "store.db"};
  Http http;
  std::unique_ptr<Audio> audio;
  World world;
};

Game::Game(const Options& options) {
  ReturnLargeBlocksToTheSystem();
  if (!options.dataDir.empty()) Paths::SetData(std::filesystem::absolute(options.dataDir));
  platform::Device::SetHeadless(options.isHeadless);
  platform::Settings settings = platform::Settings::Load(options.configFile);
  Log::SetThreshold(settings.logLevel);
  layers_ = std::make_unique<Layers>(std::move(settings), !options.isHeadless);
  SetOnline(!options.isOffline);
  RegisterScenesAndTemplates();
}

Game::~Game() { layers_->world.Quit(); }

void Game::Start() {
  World& world = layers_->world;
  world.Survivors().Add<MuteWhilePaused>();
  Scenes::OnLoaded().Connect(world.Root(), KeepOnlyShownTextures);
  Guard(nullptr, RunStartUpHooks);
  Scenes::Load(SceneName::LOADING_SCENE);
}

void Game::Step(float seconds) {
  if (!std::exchange(hasStarted_, true)) Start();
  layers_->world.Step(seconds);
  Store::Commit();
}

void Game::SetOnline(bool isOnline) { Http::SetOffline(!isOnline); }

}  // namespace pelmora
