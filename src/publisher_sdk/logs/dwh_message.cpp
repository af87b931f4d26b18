/*
 * Builds a record's JSON and puts it in an envelope with its address. A record copies the common
 * values when it is constructed, so `SetStatic` affects only records made later. `Wrap` then takes
 * a number, logs the record with its secrets hidden, and serializes it in full.
 */
#include "publisher_sdk/logs/dwh_message.h"

#include "engine/core/type_name.h"
#include "platform/settings.h"
#include "publisher_sdk/core/json_text.h"
#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_data.h"
#include "publisher_sdk/core/varnel_log_utils.h"

namespace publisher_sdk {
namespace {

/// The device's id, which is also the default account id, logs the player in to other services.
constexpr const char* kSecretFields[] = {"purchaseToken", "deviceId", "accountId"};

// Records can be made on several threads while the start fills these values, so both accessors
// take the mutex and work with whole copies.
struct Common {
  std::mutex mutex;
  CommonValues values;
};

// Works on its own copy, so the record that is sent keeps the real values. The check keeps a key
// that the record lacks from being added.
Json WithoutSecrets(Json record) {
  for (const char* key : kSecretFields) {
    if (record.contains(key)) record[key] = kHidden;
  }
  return record;
}

}  // namespace

CommonValues DwhMessage::Static() {
  Common& common = RunState<Common>();
  const std::scoped_lock lock(common.mutex);
  return common.values;
}

void DwhMessage::SetStatic(CommonValues values) {
  Common& common = RunState<Common>();
  const std::scoped_lock lock(common.mutex);
  common.values = std::move(values);
}

std::string DwhMessage::GetAPI() const { return platform::Settings::Current().hosts.warehouse + path_; }

DataWrapper DwhMessage::Wrap() {
  // The key holds the name of the record's own class, so each kind counts separately. This has to
  // come before `ToJson`, which writes the number.
  apiId_ = VarnelData::Instance().Increment(engine::TypeName(typeid(*this)) + "app_id");
  const Json record = ToJson();
  VarnelLogUtils::Info("Message created : " + ToJsonText(WithoutSecrets(record)), kAnalyticsColor);
  // `shared_from_this` throws `std::bad_weak_ptr` if no `shared_ptr` owns the record.
  return {.message = shared_from_this(), .Data = ToJsonText(record), .URL = GetAPI()};
}

Json DwhMessage::ToJson() const {
  // A copy, so that the common values are not added to the record itself.
  std::vector<Field> fields = fields_;
  fields.insert(fields.end(), {{"gameId", common_.gameId},
                               {"gameName", common_.gameName},
                               {"platform", common_.platform},
                               {"appVersion", common_.appVersion},
                               {"deviceId", common_.deviceId},
                               {"abTestingVariable", common_.abTestingVariable},
                               {"abTestingValue", common_.abTestingValue},
                               {"accountId", common_.accountId},
                               {"retentionDay", common_.retentionDay},
                               {"sdkVersion", common_.sdkVersion},
                               {"installDay", common_.installDay},
                               {"apiId", apiId_}});
  Json record;
  for (const auto& [key, value] : fields) {
    const auto* number = std::get_if<std::int64_t>(&value);
    // A kind's own field with the same key as a common one would be overwritten here, since the
    // common ones come later.
    record[key] = number ? Json(*number) : TextOrNull(std::get<OptionalText>(value));
  }
  return record;
}

}  // namespace publisher_sdk
