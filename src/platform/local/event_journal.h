#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/analytics.h"

namespace platform {

/// Appends events to a file, one JSON object a line. A full file becomes "<name>.1" in place of the one before, so
/// the two never hold more than twice the cap. An event that cannot be written is dropped.
class EventJournal {
 public:
  static constexpr std::uintmax_t kDefaultCap = 2 << 20;

  explicit EventJournal(std::filesystem::path file, std::uintmax_t cap = kDefaultCap)
      : file_(std::move(file)), cap_(cap) {}

  void Append(const std::string& to, const std::string& event, const EventParams& params);

 private:
  std::filesystem::path file_;
  std::uintmax_t cap_;
};

}  // namespace platform
