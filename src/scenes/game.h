#pragma once

#include <filesystem>
#include <memory>

namespace pelmora {

/// Every layer, put together: the settings, the local services, the store, the network, the sound and the world.
/// The window's loop and the driver both run one of these. There is one to a process.
class Game {
 public:
  struct Options {
    /// Empty for the user's own.
    std::filesystem::path dataDir;
    std::filesystem::path configFile;
    bool isOffline = false;
    /// No sound device; links are logged and pictures are saved in the data folder.
    bool isHeadless = false;
  };

  /// Throws `platform::SettingsError` for a bad setting, and `std::runtime_error` when the data folder is in use.
  explicit Game(const Options& options);
  /// Quits: the components are told, the threads end and the store is synced.
  ~Game();

  /// Runs a frame and commits what it stored. The first one runs the start-up hooks and loads the first scene.
  void Step(float seconds);
  void SetOnline(bool isOnline);

 private:
  struct Layers;

  void Start();

  std::unique_ptr<Layers> layers_;
  bool hasStarted_ = false;
};

}  // namespace pelmora
