/*
 * Keeps a file's last use in its modification time, converting between the system and file clocks.
 * Failure is ignored when writing and gives nullopt when reading, so callers see no exception for
 * a missing file.
 */
#include "jigsaw/content/file_use.h"

namespace pelmora {

using std::chrono::file_clock;

void RecordUse(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::last_write_time(file, file_clock::from_sys(Clock::UtcNow()), ignored);
}

std::optional<UtcTime> LastUse(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  return std::chrono::floor<Ticks>(file_clock::to_sys(written));
}

}  // namespace pelmora
