#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/ref.h"

namespace publisher_sdk {

using engine::Action;
using engine::DateTime;
using engine::UtcTime;

/// Any `std::chrono` duration down to microseconds converts to it.
using TimeSpan = engine::Ticks;

/// A text that may be missing, which is null on the wire.
using OptionalText = std::optional<std::string>;

/// Keeps its members in order, because the publisher's servers read them in order.
using Json = nlohmann::ordered_json;

}  // namespace publisher_sdk
