#include "engine/io/csv.h"

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

bool Skip(std::string_view& text, std::string_view start) {
  if (!text.starts_with(start)) return false;
  text.remove_prefix(start.size());
  return true;
}

std::string_view TakeUntil(std::string_view& text, std::string_view stops) {
  const std::string_view taken = text.substr(0, text.find_first_of(stops));
  text.remove_prefix(taken.size());
  return taken;
}

std::string TakeField(std::string_view& text) {
  std::string field;
  for (bool isQuoted = Skip(text, "\""); isQuoted;) {
    field += TakeUntil(text, "\"");
    Skip(text, "\"");
    isQuoted = Skip(text, "\"");
    if (isQuoted) field += '"';
  }
  return field.append(TakeUntil(text, ",\r\n"));
}

}  // namespace

std::vector<CsvRow> ParseCsv(std::string_view text) {
  Skip(text, kByteOrderMark);
  std::vector<CsvRow> rows;
  while (!text.empty()) {
    if (Skip(text, "\n") || Skip(text, "\r")) continue;
    CsvRow& row = rows.emplace_back();
    do {
      row.push_back(TakeField(text));
    } while (Skip(text, ","));
  }
  return rows;
}

}  // namespace engine
