#pragma once

// Failures that are there for the SDK's users; the SDK itself raises none of them.

#include <stdexcept>

namespace publisher_sdk {

// clang-format off
struct ThreadException : std::runtime_error { using runtime_error::runtime_error; };
struct InvalidActionException : std::runtime_error { using runtime_error::runtime_error; };
struct KeyNotFoundException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

}  // namespace publisher_sdk
