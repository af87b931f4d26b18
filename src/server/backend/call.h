#pragma once

#include <nlohmann/json.hpp>

#include "server/database.h"

namespace server::backend {

using Json = nlohmann::json;
using PlayerId = std::int64_t;

/// Ends a call with an error record and undoes what it wrote.
struct Refusal {
  int status;
  std::string message;
  /// The status, unless the game knows this refusal by a number of its own.
  int code = 0;
};

/// One call to the back-end, inside its own transaction.
struct Call {
  Database& database;
  const Json& request;
  /// The holder of the session ticket; 0 in a login.
  PlayerId player = 0;
  /// Where the caller is, and the address by which players reach this server.
  std::string country, publicAddress;
};

// The members of a request. Each reader refuses one that is absent or unfit.

const Json& Member(const Json& object, const char* name, Json::value_t type);
/// Not empty, and at most `maxSize` bytes.
std::string Text(const Json& object, const char* name, std::size_t maxSize);
int Number(const Json& object, const char* name, int min, int max);
/// False when it is absent.
bool Switch(const Json& object, const char* name);

constexpr std::size_t kMaxNameSize = 100;

}  // namespace server::backend
