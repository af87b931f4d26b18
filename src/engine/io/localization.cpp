/*
 * Keeps one table of texts, a map for each language, and looks keys up in the current language and
 * then in the first. Loaded fetches the main table on first use, so the public operations go
 * through it before they touch the data; SetLoader alone does not. There is no lock.
 */
#include "engine/io/localization.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/io/csv.h"
#include "engine/io/files.h"

namespace engine {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

std::optional<Bytes> ReadPackagedTable(const std::string& name) {
  // The name may be any language asked for, so one such as "../x" is turned away before it becomes
  // a path.
  return IsPlainFileName(name) ? TryReadFile(Paths::Packaged() / (name + ".csv")) : std::nullopt;
}

std::string WithLineBreaks(std::string text) {
  for (size_t at = 0; (at = text.find("\\n", at)) != text.npos;) text.replace(at, 2, "\n");
  return text;
}

struct Table {
  Localization::Loader loader = ReadPackagedTable;
  bool isLoaded = false;
  std::vector<std::string> languages;
  std::map<std::string, Texts> texts;
  std::string current;

  void Merge(std::string_view csv) {
    const std::vector<CsvRow> rows = ParseCsv(csv);
    for (size_t column = 1; !rows.empty() && column < rows[0].size(); ++column) {
      const std::string& language = rows[0][column];
      if (!texts.contains(language)) languages.push_back(language);
      Texts& known = texts[language];
      for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        // The size check also proves that the row has a key in front. An empty cell is skipped, so
        // it neither hides the first language's text nor erases one merged earlier. Of two rows
        // with the same key, the later wins.
        if (column < row->size() && !(*row)[column].empty()) known[row->front()] = WithLineBreaks((*row)[column]);
      }
    }
    if (current.empty() && !languages.empty()) current = languages.front();
  }

  void Load(const std::string& name) {
    if (const auto csv = loader(name)) Merge(*csv);
  }

  // The result points into the table, so callers copy it before anything is merged.
  const std::string* Find(std::string_view key) const {
    if (languages.empty()) return nullptr;
    for (const std::string* language : {&current, &languages.front()}) {
      const auto column = texts.find(*language);
      // The current language has no column when the loader had nothing for it.
      if (column == texts.end()) continue;
      if (const auto found = column->second.find(key); found != column->second.end()) return &found->second;
    }
    return nullptr;
  }
};

Table table;

Table& Loaded() {
  // The flag is set before loading, so a loader that asks for a text does not start the load
  // again, and a failed load is not repeated.
  if (!std::exchange(table.isLoaded, true)) table.Load(Localization::kTableName);
  return table;
}

}  // namespace

std::string Localization::Get(std::string_view key) {
  const std::string* text = Loaded().Find(key);
  return text ? *text : std::string(key);
}

bool Localization::Has(std::string_view key) { return Loaded().Find(key) != nullptr; }
std::string Localization::Language() { return Loaded().current; }
std::vector<std::string> Localization::Languages() { return Loaded().languages; }

void Localization::SetLanguage(const std::string& language) {
  // Language also loads the main table, which lets the lines below use the table directly.
  if (language == Language()) return;
  if (!table.texts.contains(language)) table.Load(language);
  table.current = language;
  OnChanged().Emit();
}

Signal<>& Localization::OnChanged() {
  static Signal<> changed;
  return changed;
}

void Localization::Merge(std::string_view csv) {
  Loaded().Merge(csv);
  OnChanged().Emit();
}

// Set before first use, the loader supplies the main table too; set later, it serves only
// languages still lacking.
void Localization::SetLoader(Loader loader) { table.loader = std::move(loader); }

}  // namespace engine
