/*
 * Reads the settings from a TOML file and checks them against tables that tie each key to a field.
 * `Load` picks the file, `Parse` walks its sections and `Apply` finds the field for a key; a value
 * that does not fit ends in a `SettingsError`. The result takes effect only when it is handed to
 * `SetCurrent`. Addresses that the file leaves out can be filled in from one base address.
 */
#include "platform/settings.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cstdlib>

#include "engine/io/files.h"
#include "engine/io/http.h"
#include "platform/socket/web_socket.h"

namespace platform {
namespace {

// Reading, filling in and both checks of `Hosts` run over the same table, so a new host needs a
// member there and a row here.
struct HostSetting {
  std::string_view key;
  std::string Hosts::*address;
  /// Where the local services answer it; empty for a base address.
  std::string_view localPath;
  /// Plain http is then for this device only.
  bool mustBeSecure = false;
};

constexpr HostSetting kHostSettings[] = {
    {"hosts.files", &Hosts::files},
    {"hosts.avatars", &Hosts::avatars},
    {"hosts.flags", &Hosts::flags},
    {"hosts.backend", &Hosts::backend},
    {"hosts.warehouse", &Hosts::warehouse, "", /*mustBeSecure=*/true},
    {"hosts.ab_gateway", &Hosts::abGateway, "", /*mustBeSecure=*/true},
    {"hosts.remote_config", &Hosts::remoteConfig, "/remote-config"},
    {"hosts.geolocation", &Hosts::geolocation, "/geolocation"},
};

constexpr std::pair<std::string_view, bool Settings::*> kSwitches[] = {
    {"ads.fill", &Settings::adsFill},
    {"consent.required", &Settings::consentRequired},
};

constexpr struct {
  std::string_view key;
  std::string Settings::*field;
  bool isSocketAddress = false;
} kTexts[] = {
    {"device.id", &Settings::deviceId},
    {"socket.publish", &Settings::socketPublish, true},
    {"socket.test", &Settings::socketTest, true},
    {"tools.ping", &Settings::pingAddress},
    {"tools.spreadsheet_host", &Settings::spreadsheetHost},
};

// A key in a new section needs the section listed here too, or `Parse` rejects it before `Apply`
// sees the key.
constexpr std::string_view kSections[] = {"hosts", "device", "ads", "consent", "socket", "tools", "log"};

constexpr std::string_view kLogLevelKey = "log.level", kLogLevelVariable = "PELMORA_LOG";

// `Current` hands out a reference to this object, so `SetCurrent` also changes what earlier
// callers see through theirs.
Settings current;

[[noreturn]] void Reject(std::string_view key, std::string_view reason) {
  throw SettingsError(fmt::format("setting {} {}", key, reason));
}

std::string ReadAddress(const HostSetting& host, const toml::node& node) {
  // A number or a flag is not converted: it reads as an empty text and fails the scheme check.
  // Base addresses lose their closing slashes, so that a path can be appended to them.
  std::string address = node.value_exact<std::string>().value_or("");
  while (host.localPath.empty() && address.ends_with('/')) address.pop_back();
  if (!address.starts_with("http://") && !address.starts_with("https://")) {
    Reject(host.key, "must be an http or https address");
  }
  if (host.mustBeSecure && !engine::IsSecureUrl(address)) Reject(host.key, "must be https, or on this device");
  return address;
}

// The key only names the culprit in the message, since the name may come from the file or from the
// environment.
engine::Log::Level ReadLogLevel(std::string_view key, std::string_view name) {
  const std::optional<engine::Log::Level> level = engine::Log::ParseLevel(name);
  if (!level) Reject(key, "must be \"debug\", \"info\", \"warning\" or \"error\"");
  return *level;
}

// The first table that knows the key ends the search; a key that reaches the end is unknown.
void Apply(Settings& settings, std::string_view key, const toml::node& node) {
  for (const HostSetting& host : kHostSettings) {
    if (key != host.key) continue;
    settings.hosts.*host.address = ReadAddress(host, node);
    return;
  }
  for (const auto& [name, field] : kSwitches) {
    if (key != name) continue;
    // A quoted "true" is a text and is rejected. The check must come first, as `ref` needs the
    // node to be of that type.
    if (!node.is_boolean()) Reject(key, "must be true or false");
    settings.*field = node.ref<bool>();
    return;
  }
  if (key == kLogLevelKey) {
    settings.logLevel = ReadLogLevel(key, node.value_exact<std::string>().value_or(""));
    return;
  }
  for (const auto& [name, field, isSocketAddress] : kTexts) {
    if (key != name) continue;
    // Stored before it is checked. `Reject` throws, and the half-filled settings are dropped with
    // the exception.
    const std::string& text = settings.*field = node.value_exact<std::string>().value_or("");
    if (text.empty()) Reject(key, "must be a text that is not empty");
    if (isSocketAddress && !WebSocketAddress::Parse(text)) Reject(key, "must be a ws or wss address");
    return;
  }
  Reject(key, "is unknown");
}

}  // namespace

bool Hosts::IsComplete() const {
  return std::ranges::none_of(kHostSettings, [this](const HostSetting& host) { return (this->*host.address).empty(); });
}

void Hosts::FillFrom(std::string_view address) {
  for (const HostSetting& host : kHostSettings) {
    // Addresses already set win. From a base B, the remote config gets B/remote-config and the
    // files get B itself. No slash is trimmed here, so B should not end in one.
    if ((this->*host.address).empty()) this->*host.address = fmt::format("{}{}", address, host.localPath);
  }
}

bool Hosts::AreOnThisDevice() const {
  return std::ranges::all_of(kHostSettings, [this](const HostSetting& host) {
    const std::string& address = this->*host.address;
    // An address that is not set does not count against it, so hosts with nothing set give true.
    return address.empty() || engine::IsLoopbackUrl(address);
  });
}

Settings Settings::Parse(std::string_view toml) {
  toml::table file;
  try {
    file = toml::parse(toml);
  } catch (const toml::parse_error& error) {
    throw SettingsError(fmt::format("line {}: {}", error.source().begin.line, error.description()));
  }
  Settings settings;
  for (const auto& [section, contents] : file) {
    // This also refuses a key written above the first section, because its name is not in the list
    // or its value is not a table.
    if (std::ranges::count(kSections, section.str()) == 0) Reject(section.str(), "is unknown");
    if (!contents.is_table()) Reject(section.str(), "must be a section");
    for (const auto& [key, node] : *contents.as_table()) {
      // The key "level" in the section "log" becomes "log.level", the form that the tables use.
      Apply(settings, fmt::format("{}.{}", section.str(), key.str()), node);
    }
  }
  return settings;
}

Settings Settings::Load(const std::filesystem::path& file) {
  const std::filesystem::path path = file.empty() ? DefaultFile() : file;
  Settings settings;
  try {
    // The default file may be missing, and the built-in values then stand. A file that the caller
    // names is read without this check, so its absence is not passed over.
    if (std::error_code ignored; !file.empty() || std::filesystem::exists(path, ignored)) {
      settings = Parse(engine::ReadFile(path, engine::kMegabyte));
    }
  } catch (const SettingsError& error) {
    // `Parse` sees only the text, so the path is added here.
    throw SettingsError(fmt::format("{}: {}", path.string(), error.what()));
  } catch (const std::runtime_error& error) {
    throw SettingsError(error.what());
  }
  // Comes after the file, so the variable wins. An empty one counts as not set, and a wrong one is
  // an error even when the file is good. `data()` ends in a null here because the view covers a
  // whole literal.
  if (const char* level = std::getenv(kLogLevelVariable.data()); level && *level) {
    settings.logLevel = ReadLogLevel(kLogLevelVariable, level);
  }
  return settings;
}

std::filesystem::path Settings::DefaultFile() { return engine::Paths::Config() / "pelmora.toml"; }

const Settings& Settings::Current() { return current; }
void Settings::SetCurrent(Settings settings) { current = std::move(settings); }

}  // namespace platform
