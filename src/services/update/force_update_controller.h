#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/prelude.h"

namespace pelmora {

/// The remote record "force_update_config".
struct ForceUpdateConfig {
  bool isOn = false;
  /// Builds below this get the prompt that can be declined.
  int min_version_and = 0;
  /// Builds below this cannot be played.
  int target_version_and = 0;
  /// The least seconds between two prompts that can be declined.
  int time_delay_show = 0;
  /// Country codes, or "ALL".
  std::vector<std::string> countrys;

  bool AppliesTo(const std::string& country) const;
};

void from_json(const nlohmann::json& json, ForceUpdateConfig& config);

/// Sends the player to the store page when remote config says that this build is too old for their country.
class ForceUpdateController : public Component {
 public:
  /// Empty until the look-up has answered.
  static inline std::string country;

  static DateTime LastTimeShowForceUpdate();
  static void SetLastTimeShowForceUpdate(DateTime value);

  void Init();
  /// At each start of the home screen: runs the check as soon as the country is known.
  void InitHome();
  void CheckShowForceUpdate();
  void GetCountryByIP();

 private:
  TaskHandle activeForceUpdateCroutine;
};

}  // namespace pelmora
