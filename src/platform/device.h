#pragma once

#include <string>
#include <vector>

namespace platform {

/// The device that the game runs on. The questions may be asked on any thread.
class Device {
 public:
  /// The id of the settings, or else a random one that is made once and kept in the data folder. It logs the player
  /// in, so it must never be written to the log.
  static std::string Id();
  static std::string Name();
  /// Such as "Linux".
  static std::string Platform();
  /// The platform with its version.
  static std::string OperatingSystem();
  /// The English name of the user's language, such as "German".
  static std::string Language();
  /// The Android API level; elsewhere, one that has every feature the game asks about.
  static int ApiLevel();

  /// Whether a request has any chance. False while `Http` is switched offline.
  static bool IsReachable();

  /// Opens a web address, or a page of the store. Main thread only.
  static void OpenUrl(const std::string& url);
  /// Those of this run, oldest first.
  static const std::vector<std::string>& OpenedUrls();

  /// A headless device only logs its links and has no motor. It is headless until the window says otherwise.
  static void SetHeadless(bool isHeadless);
  static bool IsHeadless();
};

}  // namespace platform
