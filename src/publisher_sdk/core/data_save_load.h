#pragma once

#include <filesystem>

#include "publisher_sdk/core/types.h"

namespace publisher_sdk {

/// JSON files at "data/<folder>/<file>.txt" in the player's folder. A failure is logged, not passed on.
class DataSaveLoad {
 public:
  static std::filesystem::path Path(const std::string& folder, const std::string& file);
  /// Replaces the file in one step. It is ASCII: every other character is written as a JSON escape.
  static void Save(const Json& data, const std::string& folder, const std::string& file);
  /// Null when there is nothing readable.
  static Json Load(const std::string& folder, const std::string& file);
};

}  // namespace publisher_sdk
