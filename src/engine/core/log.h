#pragma once

#include <fmt/core.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The log, on standard error. Safe on any thread. With arguments the first is a format; alone it is plain text.
///
/// Debug is for tracing what happened, info for ordinary events worth knowing, warning for a failure that the game
/// gets over, error for one that loses something or should never happen. The terminal shows the lines from the
/// threshold up, warnings unless set otherwise; a listener hears every line.
class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };
  using Listener = std::function<void(Level, std::string_view)>;

  static void Debug(std::string_view text) { Write(Level::Debug, text); }
  static void Info(std::string_view text) { Write(Level::Info, text); }
  static void Warning(std::string_view text) { Write(Level::Warning, text); }
  static void Error(std::string_view text) { Write(Level::Error, text); }

  template <class First, class... Rest>
  static void Debug(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Format(Level::Debug, format, first, rest...);
  }
  template <class First, class... Rest>
  static void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Format(Level::Info, format, first, rest...);
  }
  template <class First, class... Rest>
  static void Warning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Format(Level::Warning, format, first, rest...);
  }
  template <class First, class... Rest>
  static void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Format(Level::Error, format, first, rest...);
  }

  static void Write(Level level, std::string_view text);
  /// Whether a line of `level` would be printed or heard, so that one that would not need not be made.
  static bool IsWanted(Level level);

  static void SetThreshold(Level level);
  static Level Threshold();
  /// "debug", "info", "warning" or "error"; empty for anything else.
  static std::optional<Level> ParseLevel(std::string_view name);

  /// Off: nothing is printed or heard, whatever the threshold.
  static void SetEnabled(bool enabled);
  /// Also hands every line to `listener`, one at a time, on the thread that wrote it.
  static void SetListener(Listener listener);

 private:
  // The public overloads have checked the format against the arguments.
  template <class... Arguments>
  static void Format(Level level, fmt::string_view format, Arguments&... arguments) {
    if (IsWanted(level)) Write(level, fmt::vformat(format, fmt::make_format_args(arguments...)));
  }
};

}  // namespace engine
