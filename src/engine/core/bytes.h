#pragma once

#include <string>

namespace engine {

/// The raw contents of a file or a message. A string, so that text and binary data need no conversion.
using Bytes = std::string;

}  // namespace engine
