#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bytes.h"
#include "engine/core/signal.h"

namespace engine {

/// The table of texts: a CSV with the keys in its first column and one column for each language, named in its first
/// row. "\n" in a text is a line break. The table "Localization" is loaded on first use. Main thread only.
class Localization {
 public:
  /// Gives the CSV for "Localization" or for a language's name.
  using Loader = std::function<std::optional<Bytes>(const std::string& name)>;

  static constexpr char kTableName[] = "Localization";

  /// The text in the current language, else in the table's first, else the key itself.
  static std::string Get(std::string_view key);
  static bool Has(std::string_view key);

  /// The table's first language, until another is set.
  static std::string Language();
  /// A language that the table lacks is first asked of the loader and merged in.
  static void SetLanguage(const std::string& language);
  static std::vector<std::string> Languages();
  /// Emitted when the language or the table changes.
  static Signal<>& OnChanged();

  /// Adds a CSV's languages and texts to the table, over those it has.
  static void Merge(std::string_view csv);
  /// Replaces the loader, which reads "<name>.csv" from the packaged folder.
  static void SetLoader(Loader loader);
};

}  // namespace engine
