/*
 * Reads typed members out of a request's JSON. Whatever is absent, of another type or out of
 * bounds ends in RefuseMember, whose 400 names the member, so callers use the results without
 * checks of their own.
 */
#include "server/backend/call.h"

#include <fmt/core.h>

namespace server::backend {
namespace {

[[noreturn]] void RefuseMember(const char* name) { throw Refusal{400, fmt::format("Missing or unfit \"{}\"", name)}; }

}  // namespace

const Json& Member(const Json& object, const char* name, Json::value_t type) {
  const auto found = object.find(name);
  if (found == object.end() || found->type() != type) RefuseMember(name);
  return *found;
}

std::string Text(const Json& object, const char* name, std::size_t maxSize) {
  std::string text = Member(object, name, Json::value_t::string);
  if (text.empty() || text.size() > maxSize) RefuseMember(name);
  return text;
}

int Number(const Json& object, const char* name, int min, int max) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_number_integer()) RefuseMember(name);
  // Compared as a double, before narrowing: 4294967297 converted to int first could pass as 1.
  if (const double value = *found; value < min || value > max) RefuseMember(name);
  return *found;
}

bool Switch(const Json& object, const char* name) {
  return object.contains(name) && Member(object, name, Json::value_t::boolean).get<bool>();
}

}  // namespace server::backend
