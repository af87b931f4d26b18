#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_support/game_test.h"
#include "support/process.h"

namespace pelmora {

/// `pelmora-drive` as a process of its own: a game that can be quit, killed and started again on the same folder.
class DriveProcess : public Process {
 public:
  /// Keeps the settings and the data in `folder`.
  explicit DriveProcess(const std::filesystem::path& folder, const std::string& settings = kQuietSettings,
                        const std::vector<std::string>& arguments = {});

  /// The answer, whether it is "ok" or not. Throws when the process has ended.
  nlohmann::json Try(const std::string& command);
  /// Throws unless the answer is "ok".
  nlohmann::json Run(const std::string& command);

  nlohmann::json Get(const std::string& key) { return Run("get " + key)["value"]; }
  std::string Scene() { return Run("look")["scene"]; }
  /// The frontmost active object of that name as `look` gives it, or null.
  nlohmann::json Find(const std::string& name);
  /// Waits until a scene or an active object has that name, and then for it to come to rest. Throws when none comes.
  void WaitFor(const std::string& name, double limit = 30);
};

/// What a board offers the pointer, as `look` gives it: its slots, and the first piece in its tray (null when none is
/// left there).
struct BoardLook {
  std::vector<nlohmann::json> slots;
  nlohmann::json firstInTray;
};
BoardLook LookAtBoard(DriveProcess& drive);

}  // namespace pelmora
