#pragma once

// Types that have no behaviour, on purpose.

#include "app/prelude.h"

namespace pelmora {

class SelfDefine : public Component {};

// Logging that can be left in the code and says nothing.
struct DebugManager {
  static void Log(const auto&... /*tagAndMessage*/) {}
  static void LogError(const auto& /*msg*/) {}
  static void LogErrorFormat(const auto& /*msg*/, const auto&... /*args*/) {}
};
struct IgnoreLog {
  static void Log(const auto& /*dummy*/) {}
  static void LogError(const auto& /*dummy*/) {}
};

}  // namespace pelmora
