#pragma once

#include <exception>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace publisher_sdk {

constexpr std::string_view kCoreColor = "#ecbd77";
constexpr std::string_view kAnalyticsColor = "#35adcf";

/// What the log shows in place of a secret.
constexpr char kHidden[] = "***";

/// Several failures raised as one.
struct AggregateException : std::runtime_error {
  explicit AggregateException(std::vector<std::exception_ptr> inner)
      : runtime_error("One or more errors occurred"), inner(std::move(inner)) {}

  std::vector<std::exception_ptr> inner;
};

/// The SDK's lines in the engine's log, behind a switch that is on until the app turns it off. Safe on any thread.
class VarnelLogUtils {
 public:
  /// Nothing calls it yet.
  static bool EnableLog();
  static void SetEnableLog(bool enabled);

  static void Info(std::string_view info, std::string_view color = {});
  static void Warning(std::string_view info, std::string_view color = {});
  /// An `AggregateException` is logged as its inner failures.
  static void Error(const std::exception& exception, std::string_view color = kCoreColor);
  static void Error(const std::exception_ptr& exception, std::string_view color = kCoreColor);

  /// Runs `work`, and logs its failure as an error instead of passing it on.
  template <class F>
  static void Guard(F&& work, std::string_view color = kCoreColor) {
    try {
      work();
    } catch (...) {
      Error(std::current_exception(), color);
    }
  }
};

}  // namespace publisher_sdk
