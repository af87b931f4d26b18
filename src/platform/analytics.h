#pragma once

// The three services that the game reports to. They are called on the main thread and may answer on any.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace platform {

using EventValue = std::variant<std::string, std::int64_t, double, bool>;
using EventParams = std::map<std::string, EventValue>;
using TextParams = std::map<std::string, std::string>;

enum class DependencyStatus { Available, UnavailableOther };

inline const char* ToString(DependencyStatus status) {
  return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

/// Counts what players do.
class Analytics {
 public:
  static Analytics& Instance();
  virtual ~Analytics() = default;

  /// Whether this service, remote config and push messaging can run on the device.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
  virtual void LogEvent(const std::string& name, const EventParams& params) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

/// Ties players and what they earn to the campaign that brought them.
class Attribution {
 public:
  struct AdRevenue {
    std::string network;
    std::string mediation;
    double amount = 0;
    std::string currency;
    TextParams extra;
  };

  static Attribution& Instance();
  virtual ~Attribution() = default;

  virtual void SendEvent(const std::string& name, const TextParams& params) = 0;
  virtual void StartAdRevenue() = 0;
  virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
};

/// A social network's app events.
class Social {
 public:
  static Social& Instance();
  virtual ~Social() = default;

  /// `onDone` runs whether or not it started: ask `IsInitialized`. `onHide` is told when its own screens cover the
  /// game.
  virtual void Init(std::function<void()> onDone, std::function<void(bool isGameShown)> onHide) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, const EventParams& params) = 0;
  virtual void LogPurchase(double amount, const std::string& currency) = 0;
};

}  // namespace platform
