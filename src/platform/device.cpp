/*
 * Answers questions about the machine from SDL, uname, ICU and the system's network interfaces,
 * and hands web links to the browser. The device id is the one answer kept on disk: the settings
 * come first, then a file in the data folder, cached behind a mutex. The list of opened links has
 * no lock, so it must stay on one thread.
 */
#include "platform/device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unicode/locid.h>

#include <mutex>
#include <random>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/unicode.h"
#include "platform/settings.h"

namespace platform {
using engine::Log;
namespace {

constexpr int kDesktopApiLevel = 34;

bool headless = true;
std::vector<std::string> openedUrls;

utsname System() {
  utsname system{};
  uname(&system);
  return system;
}

/// Not from the game's own source of chance: two games with one seed must not share an account.
std::string LoadOrMakeId(const std::filesystem::path& file) {
  // A file that gives nothing but white space counts as no id. Trimming also drops the newline
  // written below.
  std::string id = engine::Trim(engine::TryReadFile(file, engine::kMegabyte).value_or(""));
  if (!id.empty()) return id;
  std::random_device entropy;
  // Each draw is padded to eight hex digits, so the id has 32 characters even when a draw is
  // small.
  id = fmt::format("{:08x}{:08x}{:08x}{:08x}", entropy(), entropy(), entropy(), entropy());
  try {
    engine::WriteFile(file, id + "\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  } catch (const std::runtime_error& failure) {
    // A failed write is not fatal: this run goes on with the new id, but the next one will make
    // another.
    Log::Error("Cannot keep the device id: {}", failure.what());
  }
  return id;
}

bool HasNetworkInterface() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return true;
  bool found = false;
  for (const ifaddrs* one = interfaces; one; one = one->ifa_next) {
    // The loopback interface runs without any network, so it must not count.
    found |= (one->ifa_flags & IFF_RUNNING) && !(one->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(interfaces);
  return found;
}

}  // namespace

std::string Device::Id() {
  if (const std::string& id = Settings::Current().deviceId; !id.empty()) return id;
  static std::mutex mutex;
  static std::filesystem::path knownFile;
  static std::string id;
  const std::filesystem::path file = engine::Paths::Data() / "device-id";
  const std::scoped_lock lock(mutex);
  // The exchange notes the new path and returns the old one, so the file is read on the first call
  // and again only when the data folder changes. The lock keeps two first calls from each making
  // an id.
  if (std::exchange(knownFile, file) != file) id = LoadOrMakeId(file);
  return id;
}

std::string Device::Name() { return System().nodename; }

std::string Device::Platform() { return SDL_GetPlatform(); }
std::string Device::OperatingSystem() { return fmt::format("{} {}", Platform(), std::string(System().release)); }

std::string Device::Language() {
  icu::UnicodeString name;
  std::string encoded;
  return icu::Locale::getDefault().getDisplayLanguage(icu::Locale::getEnglish(), name).toUTF8String(encoded);
}

int Device::ApiLevel() { return kDesktopApiLevel; }

bool Device::IsReachable() {
  return !engine::Http::IsOffline() && (Settings::Current().hosts.AreOnThisDevice() || HasNetworkInterface());
}

void Device::OpenUrl(const std::string& url) {
  // Some addresses come from remote config, and the desktop would run any other kind with its own handler.
  const bool isPage = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("market://");
  if (!isPage) return Log::Warning("Not a web address: {}", url);
  Log::Debug("Open link {}", url);
  // Noted before the headless check, so that headless runs list their links too.
  openedUrls.push_back(url);
  if (!headless && SDL_OpenURL(url.c_str()) != 0) Log::Warning("Cannot open the browser: {}", SDL_GetError());
}

const std::vector<std::string>& Device::OpenedUrls() { return openedUrls; }
void Device::SetHeadless(bool isHeadless) { headless = isHeadless; }
bool Device::IsHeadless() { return headless; }

}  // namespace platform
