#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

using CsvRow = std::vector<std::string>;

/// The rows of a comma-separated text. A field in double quotes may hold commas, line ends and doubled quotes.
/// Blank lines and a byte-order mark are skipped.
std::vector<CsvRow> ParseCsv(std::string_view text);

}  // namespace engine
