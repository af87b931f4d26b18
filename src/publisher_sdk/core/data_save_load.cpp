/*
 * Keeps JSON values in text files whose location comes from `Path`, with `Save` and `Load` turning
 * exceptions into log entries, so that a caller of `Load` sees failure only as null.
 */
#include "publisher_sdk/core/data_save_load.h"

#include "engine/io/files.h"
#include "publisher_sdk/core/json_text.h"
#include "publisher_sdk/core/varnel_log_utils.h"

namespace publisher_sdk {

// Folder "Sdk" and file "Data" give data/Sdk/Data.txt below the engine's data path.
std::filesystem::path DataSaveLoad::Path(const std::string& folder, const std::string& file) {
  return engine::Paths::Data() / "data" / folder / (file + ".txt");
}

void DataSaveLoad::Save(const Json& data, const std::string& folder, const std::string& file) {
  const std::filesystem::path path = Path(folder, file);
  try {
    engine::WriteFile(path, ToJsonText(data, /*asciiOnly=*/true));
    VarnelLogUtils::Info("Save data to: " + path.string(), kCoreColor);
  } catch (const std::exception& failure) {
    VarnelLogUtils::Warning("Failed to save data to: " + path.string(), kCoreColor);
    VarnelLogUtils::Error(failure);
  }
}

Json DataSaveLoad::Load(const std::string& folder, const std::string& file) {
  const std::filesystem::path path = Path(folder, file);
  // Checks the folder, not the file itself. The overload with an error code keeps the check from
  // throwing outside the try block.
  if (std::error_code ignored; !std::filesystem::exists(path.parent_path(), ignored)) {
    VarnelLogUtils::Warning("File or path does not exist! " + path.string(), kCoreColor);
    return {};
  }
  try {
    const engine::Bytes text = engine::ReadFile(path);
    VarnelLogUtils::Info("Loading all data from: " + path.string(), kCoreColor);
    // Malformed JSON throws here and so ends as null.
    return Json::parse(text);
  } catch (const std::exception&) {
    VarnelLogUtils::Warning("Failed to load data from: " + path.string(), kCoreColor);
    return {};
  }
}

}  // namespace publisher_sdk
