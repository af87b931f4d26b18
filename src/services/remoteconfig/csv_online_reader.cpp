/*
 * Turns comma-separated text into rows that map each column's header to the cell's text.
 * `ReadGSheet` builds an export address, sends the request and passes the body through `ReadNew`,
 * while `Read` takes text that is already at hand. Both parsers treat the first line as the
 * headers and pair cells with them by position. No state is kept between calls.
 */
#include "services/remoteconfig/csv_online_reader.h"

#include "engine/io/http.h"
#include "engine/io/unicode.h"
#include "platform/settings.h"

namespace pelmora {
namespace {

using Line = std::vector<std::string>;

constexpr double kStallInterval = 10;

// Gives at least one part, so callers may use `front()` unchecked. Adjacent separators leave an
// empty part between them.
Line Split(std::string_view text, std::string_view separators) {
  Line parts(1);
  for (const char letter : text) {
    if (separators.find(letter) != separators.npos) {
      parts.emplace_back();
    } else {
      parts.back() += letter;
    }
  }
  return parts;
}

/// Unlike the engine's `ParseCsv`, this keeps blank lines and lets a quote open anywhere in a field.
std::vector<Line> SplitQuoted(std::string_view text) {
  std::vector<Line> lines(1, Line(1));
  bool isQuoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    // A doubled quote inside quotes stands for one quote character, so `"a,""b"""` reads as
    // `a,"b"`. This test must come before the plain quote test, which would close the field.
    if (isQuoted && rest.starts_with("\"\"")) {
      lines.back().back() += text[++i];
    } else if (text[i] == '"') {
      isQuoted = !isQuoted;
    } else if (isQuoted || (text[i] != ',' && text[i] != '\n')) {
      lines.back().back() += text[i];
    } else if (text[i] == ',') {
      lines.back().emplace_back();
    } else {
      // The new line starts with one empty field, so `lines.back().back()` stays valid. A final
      // newline therefore adds a last line with one empty cell.
      lines.emplace_back(1);
    }
  }
  return lines;
}

std::string HeaderName(std::string text) {
  text.erase(text.find_last_not_of(CSVOnlineReader::TRIM_CHARS) + 1);
  return text.erase(0, text.find_first_not_of(CSVOnlineReader::TRIM_CHARS));
}

}  // namespace

void CSVOnlineReader::ReadGSheet(Owner owner, const std::string& sheet, int gid,
                                 std::function<void(const Rows&)> onRead) {
  const std::string& host = platform::Settings::Current().spreadsheetHost;
  if (host.empty()) {
    Log::Warning("Cannot load the sheet: tools.spreadsheet_host is not set");
    return onRead({});
  }
  // A host that names its own scheme is kept as it is.
  const std::string base = host.find("://") == host.npos ? "https://" + host : host;
  const std::string url =
      fmt::format("{0}/spreadsheets/d/{1}/export?format=csv&id={1}&gid={2}", base, EscapeUrl(sheet), gid);
  Log::Debug("Load:\n" + url);
  Http::Send(std::move(owner), {.url = url, .stallInterval = kStallInterval}, [onRead](const HttpResponse& response) {
    if (!response.IsSuccess()) Log::Warning("Cannot load the sheet: {}", response.error);
    onRead(response.IsSuccess() ? ReadNew(response.body) : Rows{});
  });
}

CSVOnlineReader::Rows CSVOnlineReader::ReadNew(std::string_view data) {
  const std::vector<Line> lines = SplitQuoted(data);
  const Line& headers = lines.front();
  Rows rows;
  for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
    Row& row = rows.emplace_back();
    // Surplus cells are dropped, and a short line leaves its last headers out of the row. Of two
    // equal headers, `emplace` keeps the first cell; `Read` keeps the last.
    for (size_t i = 0; i < std::min(headers.size(), line->size()); ++i) row.emplace(HeaderName(headers[i]), (*line)[i]);
  }
  return rows;
}

CSVOnlineReader::Rows CSVOnlineReader::Read(std::optional<std::string_view> data) {
  if (!data) {
    Log::Warning("[ReadData] Read data null");
    return {};
  }
  // "a\r\nb" splits into "a", "" and "b"; the empty middle line is skipped below.
  const Line lines = Split(*data, LINE_SPLIT_RE);
  const Line headers = Split(lines.front(), SPLIT_RE);
  Rows rows;
  for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
    const Line fields = Split(*line, SPLIT_RE);
    if (fields.front().empty()) continue;
    Row& row = rows.emplace_back();
    for (size_t i = 0; i < std::min(headers.size(), fields.size()); ++i) row[HeaderName(headers[i])] = fields[i];
  }
  return rows;
}

std::optional<bool> CSVOnlineReader::ParseBool(std::string_view text) {
  const std::string word = ToLower(Trim(text));
  return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

}  // namespace pelmora
