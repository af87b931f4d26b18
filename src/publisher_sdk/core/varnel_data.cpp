/*
 * Keeps the SDK's values in memory as JSON text and copies them to one file. The first `Instance`
 * call loads the file into `cache_`; from then on `Find` parses an entry and `Save` replaces it,
 * without touching the disk. `Init` registers the hook that calls `SaveData` at game stop, which
 * takes a numbered snapshot and lets a separate thread `Write` it. `mutex_` guards the map and the
 * numbering, and `fileMutex_` the writing, so that readers do not wait for the disk.
 */
#include "publisher_sdk/core/varnel_data.h"

#include <utility>

#include "engine/core/saturating.h"

#include "publisher_sdk/core/data_save_load.h"
#include "publisher_sdk/core/json_text.h"
#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/core/varnel_scene_object_utils.h"
#include "publisher_sdk/core/varnel_thread_utils.h"
#include "publisher_sdk/core/varnel_time_utils.h"

namespace publisher_sdk {
namespace {

constexpr char kFolder[] = "Sdk";
constexpr char kFile[] = "Data";

/// After every other hook, so that what they store is in the file.
constexpr int kStopPriority = 99;

template <class T>
constexpr bool kIsTime = std::same_as<T, DateTime> || std::same_as<T, UtcTime>;

template <class T>
std::optional<T> Decode(const Json& value) {
  if constexpr (std::same_as<T, Json>) {
    return std::optional<Json>(std::in_place, value);
  } else if constexpr (std::integral<T>) {
    // A fraction or a number outside the range of the requested type counts as absent: 3000000000
    // is found as a `std::int64_t` but not as an `int`.
    if (!value.is_number_integer() || !std::in_range<T>(value.get<std::int64_t>())) return std::nullopt;
    return value.get<T>();
  } else if (!value.is_string()) {
    return std::nullopt;
  } else if constexpr (kIsTime<T>) {
    const std::optional<UtcTime> moment = VarnelTimeUtils::ParseIsoText(value.get<std::string>());
    if constexpr (std::same_as<T, UtcTime>) {
      return moment;
    } else {
      return moment ? std::optional(engine::ToLocal(*moment)) : std::nullopt;
    }
  } else {
    return value.get<T>();
  }
}

}  // namespace

VarnelData& VarnelData::Instance() { return RunState<VarnelData>(); }

VarnelData::VarnelData() {
  const Json file = DataSaveLoad::Load(kFolder, kFile);
  // Null, as after a failed load, leaves the cache empty.
  if (!file.is_object()) return;
  // Each value in the file is itself JSON text, so an int 5 is the string "5". A null, left by
  // `Delete`, becomes an empty entry.
  for (const auto& [key, text] : file.items()) cache_[key] = Decode<std::string>(text);
}

void VarnelData::Init() {
  VarnelSceneObjectUtils::OnGameStop(typeid(VarnelData), kStopPriority, [this] { SaveData(); });
}

template <class T>
std::optional<T> VarnelData::Find(const std::string& key) const {
  const auto lock = Lock();
  const auto entry = cache_.find(key);
  if (entry == cache_.end() || !entry->second) return std::nullopt;
  // Parsing without exceptions lets damaged text count as an absent value.
  const Json value = Json::parse(*entry->second, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return std::nullopt;
  return Decode<T>(value);
}

template <class T>
void VarnelData::Save(const std::string& key, const T& value) {
  const auto lock = Lock();
  if constexpr (kIsTime<T>) {
    cache_[key] = ToJsonText(VarnelTimeUtils::ToIsoText(value));
  } else {
    cache_[key] = ToJsonText(value);
  }
}

// The templates are defined in this file, so a type used elsewhere needs its instantiation here or
// it will not link.
template std::optional<int> VarnelData::Find(const std::string&) const;
template std::optional<std::int64_t> VarnelData::Find(const std::string&) const;
template std::optional<std::string> VarnelData::Find(const std::string&) const;
template std::optional<DateTime> VarnelData::Find(const std::string&) const;
template std::optional<UtcTime> VarnelData::Find(const std::string&) const;
template std::optional<Json> VarnelData::Find(const std::string&) const;
template void VarnelData::Save(const std::string&, const int&);
template void VarnelData::Save(const std::string&, const std::int64_t&);
template void VarnelData::Save(const std::string&, const std::string&);
template void VarnelData::Save(const std::string&, const DateTime&);
template void VarnelData::Save(const std::string&, const UtcTime&);
template void VarnelData::Save(const std::string&, const Json&);

bool VarnelData::HasKey(const std::string& key) const { return Find<Json>(key).has_value(); }

void VarnelData::Delete(const std::string& key) {
  const auto lock = Lock();
  cache_[key].reset();
}

int VarnelData::Increment(const std::string& key) {
  // Held over the read and the write, which lock it again; otherwise two threads could both read 5
  // and both store 6.
  const auto lock = Lock();
  const int before = GetOrDefault(key, 0);
  // At its limit a counter stays there: one step past it would read back as no number, and so start again at 0.
  Save(key, engine::SaturatingAdd(before, 1));
  return before;
}

void VarnelData::SaveData() {
  auto lock = Lock();
  // Copy and number are taken under one lock, so a higher number means a later state.
  Action write = [this, snapshot = cache_, number = ++lastSnapshot_] { Write(snapshot, number); };
  lock.unlock();
  VarnelThreadUtils::StartThread(std::move(write));
}

void VarnelData::Write(const Cache& snapshot, int number) {
  const std::scoped_lock lock(fileMutex_);
  // The threads of two quick stops may get here in either order.
  if (number < snapshotInFile_) return;
  // Once snapshot 2 has been here, snapshot 1 is dropped above and cannot overwrite it.
  snapshotInFile_ = number;
  Json file = Json::object();
  for (const auto& [key, text] : snapshot) file[key] = TextOrNull(text);
  DataSaveLoad::Save(file, kFolder, kFile);
  VarnelLogUtils::Info("Save Data finished", kCoreColor);
}

}  // namespace publisher_sdk
