// The analytics, attribution and social services, as lines of "analytics.jsonl" in the data folder.

#include "platform/analytics.h"

#include "engine/io/files.h"
#include "platform/local/event_journal.h"
#include "platform/local/faults.h"

namespace platform {
namespace {

using engine::World;

// The three services share one file, and `to` tells their lines apart. The journal is made anew
// for each event, so it follows the data folder if that changes.
void Record(const char* to, const std::string& event, const EventParams& params = {}) {
  EventJournal(engine::Paths::Data() / "analytics.jsonl").Append(to, event, params);
}

class LocalAnalytics final : public Analytics {
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override {
    // The answer comes before this call returns, so the caller must be ready for its callback by
    // then.
    onDone(Faults::Current().dependencies ? DependencyStatus::UnavailableOther : DependencyStatus::Available);
  }
  void LogEvent(const std::string& name, const EventParams& params) override { Record("analytics", name, params); }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    // A property becomes an ordinary event, with the property's name as the parameter's key.
    LogEvent("user_property", {{name, value}});
  }
};

class LocalAttribution final : public Attribution {
  void SendEvent(const std::string& name, const TextParams& params) override {
    Record("attribution", name, {params.begin(), params.end()});
  }
  void StartAdRevenue() override { takesAdRevenue_ = true; }
  void LogAdRevenue(const AdRevenue& revenue) override {
    // Revenue reported before StartAdRevenue is dropped, not held back for later.
    if (!takesAdRevenue_) return;
    EventParams params{{"network", revenue.network},
                       {"mediation", revenue.mediation},
                       {"amount", revenue.amount},
                       {"currency", revenue.currency}};
    params.insert(revenue.extra.begin(), revenue.extra.end());
    Record("attribution", "ad_revenue", params);
  }

  bool takesAdRevenue_ = false;
};

class LocalSocial final : public Social {
  void Init(std::function<void()> onDone, std::function<void(bool)>) override {
    // With the fault set, onDone still runs, so a caller learns of the failure only from
    // IsInitialized.
    isInitialized_ = !Faults::Current().socialStart;
    onDone();
  }
  bool IsInitialized() const override { return isInitialized_; }
  void ActivateApp() override { LogAppEvent("activate_app", {}); }
  void LogAppEvent(const std::string& name, const EventParams& params) override {
    // ActivateApp and LogPurchase come through here too, so this one check drops all social events
    // until Init has succeeded.
    if (isInitialized_) Record("social", name, params);
  }
  void LogPurchase(double amount, const std::string& currency) override {
    LogAppEvent("purchase", {{"amount", amount}, {"currency", currency}});
  }

  bool isInitialized_ = false;
};

}  // namespace

// The services are state of the current world, not statics, so flags such as takesAdRevenue_
// belong to that world.
Analytics& Analytics::Instance() { return World::Current().State<LocalAnalytics>(); }
Attribution& Attribution::Instance() { return World::Current().State<LocalAttribution>(); }
Social& Social::Instance() { return World::Current().State<LocalSocial>(); }

}  // namespace platform
