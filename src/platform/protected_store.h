#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The key-value store with its values scrambled, so that they cannot be read or edited at a glance.
/// This is not encryption: anyone who has the program can undo it. Keep no secret here.
///
/// A value that was not written through this class reads as the fallback.
class ProtectedStore {
 public:
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static void SetString(std::string_view key, std::string_view value);
  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value) { SetString(key, std::to_string(value)); }
  static void Save();
};

}  // namespace platform
