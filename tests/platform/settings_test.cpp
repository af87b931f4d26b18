/*
 * Checks how settings are read from TOML text, from files and from the environment, and the small
 * device and country helpers beside them. The settings tests point the configuration folder at a
 * temporary one, so that the machine's own file has no say where files are loaded.
 */
#include "platform/settings.h"

#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "platform/country.h"
#include "platform/device.h"
#include "support/temp_dir.h"

using namespace platform;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

TEST(SettingsTest, LeavesAbsentHostsToTheLocalServices) {
  Settings settings = Settings::Parse("[hosts]\nfiles = 'https://cdn.example.com/p/'\n[ads]\nfill = false");
  EXPECT_FALSE(settings.adsFill);
  EXPECT_TRUE(settings.consentRequired);
  EXPECT_FALSE(settings.hosts.IsComplete());

  // Fills only the hosts that the file left out. The given files host stays, less its closing
  // slash, and this one foreign address is enough to make AreOnThisDevice false.
  settings.hosts.FillFrom("http://127.0.0.1:9");
  EXPECT_TRUE(settings.hosts.IsComplete());
  EXPECT_EQ(settings.hosts.files, "https://cdn.example.com/p");
  EXPECT_EQ(settings.hosts.remoteConfig, "http://127.0.0.1:9/remote-config");
  EXPECT_FALSE(settings.hosts.AreOnThisDevice());
  settings.hosts.files = "http://localhost:8";
  EXPECT_TRUE(settings.hosts.AreOnThisDevice());
}

TEST(SettingsTest, NamesTheBadSetting) {
  const std::pair<const char*, const char*> cases[] = {
      {"[hosts]\nfiles = 'ftp://x'", "hosts.files"},
      {"[hosts]\nbackend = 'http://'", "hosts.backend"},
      {"[hosts]\nfils = 'http://x'", "hosts.fils"},
      {"[ads]\nfill = 1", "ads.fill"},
      {"[device]\nid = 7", "device.id"},
      {"consent = true", "consent"},
      {"[sounds]", "sounds"},
      {"\n[hosts", "line 2"},
      {"[log]\nlevel = 'loud'", "log.level"},
      {"[log]\nlevel = 1", "log.level"},
  };
  // A wrong type, an unknown name and a bad value must all be reported by the setting's full name,
  // and broken syntax by its line.
  for (const auto& [toml, named] : cases) {
    EXPECT_THAT([toml] { Settings::Parse(toml); }, ThrowsMessage<SettingsError>(HasSubstr(named)));
  }
}

TEST(SettingsTest, OnlyTheUsersOwnFileMayBeAbsent) {
  const TempDir folder;
  setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
  EXPECT_TRUE(Settings::Load().adsFill);
  engine::WriteFile(folder / "pelmora/pelmora.toml", "ads.fill = false");
  EXPECT_FALSE(Settings::Load().adsFill);
  // A path that the caller names must exist, while without one a missing file just means the
  // defaults.
  EXPECT_THROW(Settings::Load(folder / "absent.toml"), SettingsError);
}

TEST(SettingsTest, TheEnvironmentChoosesTheLogLevelOverTheFile) {
  using Level = engine::Log::Level;
  const TempDir folder;
  setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
  // A level set in the shell that runs the tests would otherwise hide the default and the file's
  // choice.
  unsetenv("PELMORA_LOG");
  EXPECT_EQ(Settings::Load().logLevel, Level::Warning);
  engine::WriteFile(folder / "pelmora/pelmora.toml", "log.level = 'info'");
  EXPECT_EQ(Settings::Load().logLevel, Level::Info);
  setenv("PELMORA_LOG", "debug", 1);
  EXPECT_EQ(Settings::Load().logLevel, Level::Debug);
  setenv("PELMORA_LOG", "verbose", 1);
  EXPECT_THAT([] { Settings::Load(); }, ThrowsMessage<SettingsError>(HasSubstr("PELMORA_LOG")));
  // The environment belongs to the whole process: left at an unknown level, it would make each
  // later Load throw.
  unsetenv("PELMORA_LOG");
}

TEST(DeviceTest, EachDataFolderKeepsAnIdOfItsOwn) {
  const TempDir folder;
  const auto idIn = [&](const char* name) {
    engine::Paths::SetData(folder / name);
    return Device::Id();
  };
  const std::string first = idIn("a");
  EXPECT_NE(idIn("b"), first);
  EXPECT_EQ(idIn("a"), first);
  // An id from the settings goes before the one kept in the data folder.
  Settings::SetCurrent({.deviceId = "mine"});
  EXPECT_EQ(Device::Id(), "mine");
}

TEST(DeviceTest, OpensWebAddressesOnly) {
  Device::OpenUrl("file:///usr/bin/xterm");
  Device::OpenUrl("https://example.com/store");
  EXPECT_THAT(Device::OpenedUrls(), testing::ElementsAre("https://example.com/store"));
}

TEST(CountryTest, KnowsOnlyWholeCodes) {
  EXPECT_EQ(CodeOfCountry(CountryOfCode("VN").value()), "VN");
  for (const char* code : {"", "U", "S ", "us", "XX", "US U"}) EXPECT_FALSE(CountryOfCode(code)) << code;
  // Numbers without a country give an empty text instead of failing.
  for (const int number : {-1, 249}) EXPECT_EQ(CodeOfCountry(static_cast<Country>(number)), "");
}

}  // namespace
