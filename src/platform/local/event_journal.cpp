/*
 * Turns an event into one line of JSON and appends it, rotating the file first if needed.
 */
#include "platform/local/event_journal.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

void EventJournal::Append(const std::string& to, const std::string& event, const EventParams& params) {
  using Json = nlohmann::ordered_json;
  Json record{{"to", to}, {"event", event}, {"params", Json::object()}};
  for (const auto& [name, value] : params) {
    record["params"][name] = std::visit([](const auto& held) { return Json(held); }, value);
  }
  const std::string line = record.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";

  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  // With a cap of 100, a file of 90 and a line of 20, the file is moved away first. A missing file
  // sets the error and skips this.
  if (!error && size + line.size() > cap_) std::filesystem::rename(file_, file_.string() + ".1", error);
  std::ofstream(file_, std::ios::app) << line;
}

}  // namespace platform
