/*
 * Gives the build's macros their names as constants, and keeps the version code of the first
 * install in the store.
 */
#include "app/config.h"

#include "engine/io/store.h"

namespace pelmora {

const char* const Config::IRONSOURCE_DEV_KEY = PELMORA_MEDIATION_KEY;
const char* const Config::ADJUST_APP_TOKEN = PELMORA_ATTRIBUTION_TOKEN;
const char* const Config::BANNER_ADMOB_ID = PELMORA_BANNER_UNIT;
const char* const Config::BANNER_ADMOB_COLLAP = PELMORA_COLLAPSIBLE_UNIT;
const char* const Config::APP_OPEN_AD_UNIT_ID = PELMORA_APP_OPEN_UNIT;
const char* const Config::FanpageLinkWeb = PELMORA_GROUP_PAGE;
const char* const Config::FanpageLinkApp = PELMORA_GROUP_PAGE;
const char* const Config::LinkFeedback = PELMORA_GROUP_PAGE;
const char* const Config::LinkPolicy = PELMORA_POLICY_PAGE;
const char* const Config::LinkTerm = PELMORA_TERMS_PAGE;

int Config::VersionFirstInstall() {
  constexpr engine::IntKey kKey{"VERSION_FIRST_INSTALL", 0};
  // Zero stands for not yet recorded. The first call stores 2024111001, say, and a later build
  // with a higher code still gets that number back.
  if (kKey.Get() == 0) kKey.Set(versionCode);
  return kKey.Get();
}

}  // namespace pelmora
