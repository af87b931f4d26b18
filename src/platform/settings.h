#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace platform {

/// Where each outside service is. An empty address is one that the settings did not give.
struct Hosts {
  /// Base addresses, with no slash at the end.
  std::string files, avatars, flags, backend, warehouse, abGateway;
  /// Full addresses.
  std::string remoteConfig, geolocation;

  bool IsComplete() const;
  /// Gives every absent host to the local services at `address`.
  void FillFrom(std::string_view address);
  /// Whether all of them are on this device, and so need no network.
  bool AreOnThisDevice() const;
};

/// One line that names the bad setting.
class SettingsError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

/// The settings file. Every setting is optional; an unknown one is an error, because it is usually a misspelt one.
struct Settings {
  Hosts hosts;
  /// Empty for the random id that `Device` keeps in the data folder.
  std::string deviceId;
  /// False: no ad ever loads.
  bool adsFill = true;
  /// False: the consent service reports that none is required.
  bool consentRequired = true;
  /// The socket back-end's two servers, as ws or wss addresses.
  std::string socketPublish, socketTest;
  /// The name server whose distance the ping panel shows.
  std::string pingAddress = "127.0.0.1";
  /// Where spreadsheets are exported from: a host's name, reached over https, or a whole base address.
  std::string spreadsheetHost;
  /// The least level of the lines that the terminal shows. The environment's PELMORA_LOG, when set, wins over the
  /// file.
  engine::Log::Level logLevel = engine::Log::Level::Warning;

  /// Both throw `SettingsError`. With an empty path, `Load` reads the user's own settings file, which need not exist.
  static Settings Parse(std::string_view toml);
  static Settings Load(const std::filesystem::path& file = {});
  /// The user's own settings file, `$XDG_CONFIG_HOME/pelmora/pelmora.toml`.
  static std::filesystem::path DefaultFile();

  /// The settings of this run, with every host filled in. Set them before any thread starts.
  static const Settings& Current();
  static void SetCurrent(Settings settings);
};

}  // namespace platform
