/*
 * Decides whether this build gets an update prompt and whether the player may decline it. The
 * country has to be known first, because the check compares it with the remote rule. It arrives
 * through a callback into a static field, so a later visit to the home screen can find it there
 * already. The time of the last declinable prompt is stored, to space those prompts out.
 */
#include "services/update/force_update_controller.h"

#include "app/config.h"
#include "app/helper.h"
#include "app/stored_value.h"
#include "app/util/json_fields.h"
#include "app/util/time_manager.h"
#include "platform/geolocation.h"
#include "services/remoteconfig/remote_config_controller.h"
#include "services/update/force_update_box.h"

namespace pelmora {
namespace {

constexpr Flushed<DateKey> kLastShown{"last_time_show_force_update"};

}  // namespace

bool ForceUpdateConfig::AppliesTo(const std::string& country) const {
  // The match is exact, so case counts, and an empty list applies to nobody.
  return std::ranges::any_of(countrys, [&](const std::string& entry) { return entry == country || entry == "ALL"; });
}

void from_json(const nlohmann::json& json, ForceUpdateConfig& config) {
  ReadMember(json, "isOn", config.isOn);
  ReadMember(json, "min_version_and", config.min_version_and);
  ReadMember(json, "target_version_and", config.target_version_and);
  ReadMember(json, "time_delay_show", config.time_delay_show);
  ReadMember(json, "countrys", config.countrys);
}

DateTime ForceUpdateController::LastTimeShowForceUpdate() {
  // With nothing stored, the last prompt counts as a day old, so a delay of up to 86400 seconds
  // lets the first one through at once.
  return kLastShown.GetOrCreate(Clock::Now() - std::chrono::days(1));
}

void ForceUpdateController::SetLastTimeShowForceUpdate(DateTime value) { kLastShown.Set(value); }

void ForceUpdateController::Init() {
  country.clear();
  GetCountryByIP();
}

void ForceUpdateController::InitHome() {
  if (country.empty()) GetCountryByIP();
  // An earlier visit may still be waiting for the country, and one check is enough.
  activeForceUpdateCroutine.Stop();
  activeForceUpdateCroutine =
      StartRoutine(Helper::StartAction([this] { CheckShowForceUpdate(); }, [] { return !country.empty(); }));
}

void ForceUpdateController::GetCountryByIP() {
  platform::Geolocation::Instance().LookUpCountry(Owned(this, [](const std::string& found) { country = found; }));
}

void ForceUpdateController::CheckShowForceUpdate() {
  ForceUpdateConfig rule;
  if (!RemoteConfigController::GetJsonConfig("force_update_config", rule) || !rule.isOn) return;
  const bool isMatch = rule.AppliesTo(country);
  Log::Debug("{}/{}/{}", Config::versionCode, rule.target_version_and, rule.min_version_and);
  Log::Debug("isMatchContry{}", isMatch ? "True" : "False");
  if (!isMatch) return;
  // The stricter limit goes first and ignores the delay. With target 50 and min 60, build 45 gets
  // the box that cannot be declined, build 55 gets the other one once the delay has passed, and
  // build 60 gets none.
  if (Config::versionCode < rule.target_version_and) return ForceUpdateBox::Setup()->Show(false);
  if (Config::versionCode >= rule.min_version_and) return;
  if (TimeManager::CaculateTime(LastTimeShowForceUpdate(), Clock::Now()) < rule.time_delay_show) return;
  ForceUpdateBox::Setup()->Show(true);
  SetLastTimeShowForceUpdate(Clock::Now());
}

}  // namespace pelmora
