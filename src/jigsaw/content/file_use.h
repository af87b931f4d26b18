#pragma once

// File systems seldom keep access times, so a cached file's modification time stands for its last use.

#include <filesystem>
#include <optional>

#include "app/prelude.h"

namespace pelmora {

/// Notes that `file` was used just now. Does nothing when it cannot.
void RecordUse(const std::filesystem::path& file);

/// None for anything but a regular file.
std::optional<UtcTime> LastUse(const std::filesystem::path& file);

}  // namespace pelmora
