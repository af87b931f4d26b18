/*
 * Copies the gateway's answers into the fields of the config objects and remembers which test the
 * device is in. `Init` first applies the answer kept in `VarnelData`; `UpdateFromWeb` then sends
 * the test state that this left behind, applies the reply and stores it for the next start. Fields
 * are matched by name through `Fields`, and the `Assign` overloads decide whether a value fits.
 * The test state lives in `Shared` behind a mutex, while its two flags are atomics that are read
 * without it.
 */
#include "publisher_sdk/abtesting/varnel_config.h"

#include <atomic>
#include <charconv>
#include <cmath>

#include "engine/io/unicode.h"
#include "publisher_sdk/abtesting/ab_exchange.h"
#include "publisher_sdk/abtesting/real_config.h"
#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_data.h"
#include "publisher_sdk/core/varnel_log_utils.h"

namespace publisher_sdk {
namespace {

constexpr char kStoreKey[] = "VARNEL_CONFIG";

/// One object of every subclass.
std::vector<VarnelConfig*> AllConfigs() { return {&RunState<RealConfig>()}; }

struct Shared {
  std::atomic<bool> hasInitRun = false, updatedFromNet = false;
  std::mutex mutex;
  std::string runningAbTesting;
  std::vector<ConfigObject> testingConfigs;
};

void Apply(const ReceiveConfig& answer) {
  VarnelConfig::UpdateFromReceivedConfigObjList(answer.configs);
  Shared& shared = RunState<Shared>();
  // Taken only now, because the call above locks the same mutex, which is not recursive.
  const std::scoped_lock lock(shared.mutex);
  shared.runningAbTesting = answer.runningABTesting;
}

/// A number field also takes a switch, and a text that spells a number of its own kind.
template <class Number>
void Assign(Number* field, const Json& value) {
  if (value.is_boolean()) {
    *field = value.get<bool>();
  } else if (value.is_string()) {
    const std::string text = engine::Trim(value.get<std::string>());
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: for an int, " 12 " gives 12, but "1.5" stops at the point
    // and leaves the field as it was.
    if (error == std::errc() && end == text.data() + text.size()) *field = number;
  } else if (value.is_number()) {
    using Limits = std::numeric_limits<Number>;
    // An int field takes the nearest whole number, with halves going to the even one in the
    // default rounding mode, so 2.5 gives 2.
    const double number = Limits::is_integer ? std::nearbyint(value.get<double>()) : value.get<double>();
    // Tested before the cast, since converting a double outside the range of int is undefined; 3e9
    // leaves an int field alone.
    if (number >= Limits::lowest() && number <= Limits::max()) *field = static_cast<Number>(number);
  }
}

// Null clears a text, whereas it leaves a number field untouched. Arrays and objects are ignored.
void Assign(OptionalText* field, const Json& value) {
  if (value.is_primitive()) *field = value.is_null() ? OptionalText() : InvariantText(value);
}

Json ValueOf(const auto* number) { return *number; }
Json ValueOf(const OptionalText* text) { return TextOrNull(*text); }

}  // namespace

void VarnelConfig::Init() {
  if (RunState<Shared>().hasInitRun.exchange(true)) return;
  VarnelLogUtils::Guard(
      [] {
        VarnelData::Instance().ComputeIfPresent<Json>(
            kStoreKey, [](const Json& cached) { Apply(ReceiveConfig::FromJson(cached)); });
      },
      kAnalyticsColor);
  UpdateFromWeb();
}

void VarnelConfig::UpdateFromWeb() {
  try {
    const ReceiveConfig answer = SendConfig(RunningAbTesting(), TestingConfigs()).Connect();
    Apply(answer);
    // Stored only after it has been applied, so an answer that throws on the way does not replace
    // the cached one.
    VarnelData::Instance().Save(kStoreKey, answer.ToJson());
  } catch (const std::exception& failure) {
    VarnelLogUtils::Error(failure, kAnalyticsColor);
  }
  // Last, because whoever waits for it goes on to read the fields.
  RunState<Shared>().updatedFromNet = true;
}

void VarnelConfig::UpdateFromReceivedConfigObjList(const std::vector<ReceiveConfigObject>& configObjects) {
  const std::vector<VarnelConfig*> configs = AllConfigs();
  Shared& shared = RunState<Shared>();
  const std::scoped_lock lock(shared.mutex);
  shared.testingConfigs.clear();
  for (const ReceiveConfigObject& item : configObjects) {
    // Kept even when no field has its name, and cut down to name and value for the next question.
    if (item.abTesting) shared.testingConfigs.push_back(item);
    for (VarnelConfig* config : configs) {
      for (const Field& field : config->Fields()) {
        if (field.name == item.name) std::visit([&](auto* target) { Assign(target, item.value); }, field.target);
      }
    }
  }
}

VarnelConfig* VarnelConfig::Find(const std::type_info& type) {
  if (!RunState<Shared>().hasInitRun) return nullptr;
  for (VarnelConfig* config : AllConfigs()) {
    if (typeid(*config) == type) return config;
  }
  return nullptr;
}

bool VarnelConfig::UpdatedFromNet() { return RunState<Shared>().updatedFromNet; }

std::string VarnelConfig::RunningAbTesting() {
  Shared& shared = RunState<Shared>();
  const std::scoped_lock lock(shared.mutex);
  return shared.runningAbTesting;
}

std::vector<ConfigObject> VarnelConfig::TestingConfigs() {
  Shared& shared = RunState<Shared>();
  const std::scoped_lock lock(shared.mutex);
  return shared.testingConfigs;
}

std::string VarnelConfig::ToJsonText() {
  Json values = Json::object();
  for (const auto& [name, target] : Fields()) {
    values[name] = std::visit([](const auto* field) { return ValueOf(field); }, target);
  }
  // Qualified, because the member of the same name hides the free function.
  return publisher_sdk::ToJsonText(values);
}

}  // namespace publisher_sdk
