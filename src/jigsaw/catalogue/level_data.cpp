/*
 * Turns the JSON of a level list into records, and passes a record's questions about its number
 * and its path on to the catalogue and the cache. Reading a ConfigData calls the LevelData
 * overload for each entry of the list.
 */
#include "jigsaw/catalogue/level_data.h"

#include "app/util/json_fields.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "jigsaw/content/static_controller.h"

namespace pelmora {

const char* ToString(LevelType type) {
  constexpr const char* kNames[] = {"None", "Normal", "EditorChoice", "Story"};
  // The enum's value is the index, so the names must keep its order and a new type needs a name
  // here.
  return kNames[static_cast<int>(type)];
}

int LevelData::ShowLevel() const { return LevelConfigUtilities::GetShowLevel(*this); }

std::string LevelData::LocalPath() const { return StaticController::GetLocalPath(fileId); }

void from_json(const nlohmann::json& json, LevelData& level) {
  ReadMember(json, "levelId", level.levelId);
  ReadMember(json, "fileId", level.fileId);
  ReadMember(json, "previewImageId", level.previewImageId);
  ReadMember(json, "fullImageId", level.fullImageId);
  ReadMember(json, "unlockCondition", level.unlockCondition);
  ReadMember(json, "adsNumber", level.adsNumber);
  ReadMember(json, "pieceCount", level.pieceCount);
  ReadMember(json, "description", level.description);
}

void from_json(const nlohmann::json& json, ConfigData& config) {
  ReadMember(json, "configAlias", config.configAlias);
  // Show numbers are linear searches, so an endless list would stall every screen that numbers its levels.
  constexpr size_t kMostLevels = 10000;
  // Measured on the parsed JSON before any record is built: 10000 entries pass, 10001 throw.
  if (json.at("levelList").size() > kMostLevels) throw std::length_error("the list has too many levels");
  json.at("levelList").get_to(config.levelList);
}

}  // namespace pelmora
