/*
 * Counts and logs exceptions caught around callbacks, naming the object or component at fault. A
 * null culprit is described as a callback.
 */
#include "engine/core/guard.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"

namespace engine {
namespace {

std::atomic<int> failures = 0;

std::string Describe(const Tracked* culprit) {
  if (const auto* object = dynamic_cast<const Object*>(culprit)) return object->Path();
  if (const auto* component = dynamic_cast<const Component*>(culprit)) {
    return fmt::format("{} ({})", component->Node().Path(), TypeName(typeid(*component)));
  }
  return "a callback";
}

}  // namespace

void ReportFailure(const Tracked* culprit) {
  ++failures;
  try {
    // Rethrows the exception being handled to learn its type, so this must run inside a catch
    // block; with none in hand, a bare throw ends the program.
    throw;
  } catch (const std::exception& error) {
    Log::Error("Exception in {}: {}", Describe(culprit), error.what());
  } catch (...) {
    Log::Error("Exception in {}", Describe(culprit));
  }
}

int FailureCount() { return failures; }

}  // namespace engine
