/*
 * Loads and saves the event numbers as a JSON record, with one table of names and members serving
 * both directions. The instance is shared by the whole program, and changes to it reach the store
 * only through `FlushData`.
 */
#include "screens/home/pelmora_event_data.h"

#include "app/prelude.h"
#include "app/util/json_fields.h"
#include "engine/io/store.h"

namespace pelmora {
namespace {

constexpr StringKey kRecord{"PelmoraEventData"};

// A number missing from this table is neither read nor saved. The names are keys in records
// already stored, so renaming one loses its saved value.
constexpr std::pair<const char*, int PelmoraEventData::*> kNumbers[] = {
    {"PigBank_MaxCoin", &PelmoraEventData::PigBank_MaxCoin},
    {"PigBank_CurrentCoin", &PelmoraEventData::PigBank_CurrentCoin},
    {"jigsawEvent_currentPieceUnlockIndex", &PelmoraEventData::jigsawEvent_currentPieceUnlockIndex},
};

}  // namespace

PelmoraEventData& PelmoraEventData::Get() {
  static PelmoraEventData instance = Parse(kRecord.Get());
  return instance;
}

PelmoraEventData PelmoraEventData::Parse(const std::string& text) {
  try {
    const auto json = nlohmann::json::parse(text);
    PelmoraEventData data;
    for (const auto& [name, field] : kNumbers) ReadMember(json, name, data.*field);
    return data;
  } catch (const std::exception&) {
    // Drops the whole record, including members already read, in favour of the defaults.
    return {};
  }
}

void PelmoraEventData::FlushData() const {
  Log::Debug("PelmoraEventData saved successfully:{}", kRecord.name);
  nlohmann::json json{{"jigsawEventConsistentData", JigsawEventConsistentData::kPath}};
  for (const auto& [name, field] : kNumbers) json[name] = this->*field;
  kRecord.Set(json.dump());
  Store::Flush();
}

}  // namespace pelmora
