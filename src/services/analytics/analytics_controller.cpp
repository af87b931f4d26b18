/*
 * Fans game events out to the analytics, attribution, publisher and social services, each with its
 * own parameter types. The small helpers at the top wrap the calls to the first three, and the
 * public methods pick event names and combine the helpers. `m_firebaseInitialized` gates
 * analytics: until it is set, most events for that service are dropped, while those from
 * `LogEventFirebase` wait in a queue. Attribution and publisher calls have no such gate in their
 * helpers, so a method that wants one must check the flag itself.
 */
#include "services/analytics/analytics_controller.h"

#include "app/use_profile.h"
#include "platform/device.h"
#include "platform/mediation.h"
#include "publisher_sdk/logs/dwh_log.h"

namespace pelmora {
namespace {

using platform::EventParams;
using platform::TextParams;
using publisher_sdk::AdType;
using publisher_sdk::DWHLog;
using std::to_string;

bool m_firebaseInitialized = false;
// Filled by `LogEventFirebase` and sent, in the order of arrival, when the flag turns true.
std::vector<Action> onFinishFirebaseInit;

// The events carry these capitalised words as text, not as a boolean; reports that filter on them
// depend on the spelling.
std::string BoolText(bool value) { return value ? "True" : "False"; }

void ToAnalytics(const std::string& event, const EventParams& params = {}) {
  // Before the service is ready the event is lost, not delayed. Use `LogEventFirebase` for one
  // that must survive an early call.
  if (m_firebaseInitialized) ReportQuietly([&] { platform::Analytics::Instance().LogEvent(event, params); });
}

void ToAttribution(const std::string& event, const TextParams& params) {
  ReportQuietly([&] { platform::Attribution::Instance().SendEvent(event, params); });
}

void LevelToPublisher(int level, const std::string& mode, LevelStatus status) {
  ReportQuietly([&] { DWHLog::Log().LevelLog(level, /*duration=*/0, /*wave=*/0, mode, status); });
}

void AdToPublisher(int level, AdType type, const std::string& placement) {
  ReportQuietly([&] { DWHLog::Log().AdsLog(level, type, placement); });
}

/// These events carry the same texts to both services, and the level as a number to one and as text to the other.
void LogToBoth(const char* analyticsEvent, const char* attributionEvent, TextParams params, int level) {
  // A copy with room for mixed types, so level 7 goes to analytics as the number 7 and to
  // attribution as the text "7". `params` is taken by value because its own level is added below.
  EventParams typed(params.begin(), params.end());
  typed["level"] = level;
  ToAnalytics(analyticsEvent, typed);
  params["level"] = to_string(level);
  ToAttribution(attributionEvent, params);
}

TextParams InterstitialParams(const std::string& action) {
  // Connectivity is read when the event is logged, so the call-show and the show event of one
  // interstitial can differ.
  return {{"actionWatch", action}, {"has_internet", BoolText(platform::Device::IsReachable())}};
}

}  // namespace

bool AnalyticsController::FirebaseInitialized() { return m_firebaseInitialized; }

void AnalyticsController::SetFirebaseInitialized(bool value) {
  // The flag is set before the queue is sent, because each queued send goes through `ToAnalytics`,
  // which would drop it otherwise.
  m_firebaseInitialized = value;
  if (!value) return;
  // Taking the queue out first means that setting the flag to true again sends nothing twice.
  for (const Action& send : std::exchange(onFinishFirebaseInit, {})) send();
}

void AnalyticsController::SetUserProperties() {
  // Nothing is queued here: properties skipped before the service is ready need another call
  // afterwards.
  if (!m_firebaseInitialized) return;
  ReportQuietly([] {
    platform::Analytics& analytics = platform::Analytics::Instance();
    analytics.SetUserProperty("retent_type", to_string(UseProfile::RetentionD()));
    analytics.SetUserProperty("days_played", to_string(UseProfile::DaysPlayed()));
    analytics.SetUserProperty("level", to_string(UseProfile::CurrentLevel()));
  });
}

void AnalyticsController::LogStartLevel(int level, const std::string& mode) {
  // Leaves before all three services, so an early level start reaches none of them.
  // `LogLevelComplet` has no such check and loses only its analytics event.
  if (!m_firebaseInitialized) return;
  ToAnalytics("level_start", {{"level", to_string(level)}});
  // The publisher counts a level as failed until it is passed.
  LevelToPublisher(level, mode, LevelStatus::Fail);
  ToAttribution("start_level", {{"level", to_string(level)}});
}

void AnalyticsController::LogLevelComplet(int level, const std::string& mode, LevelStatus levelStatus) {
  // Here the level is sent as text, unlike in the events that go through `LogToBoth`.
  ToAnalytics("level_complete", {{"level", to_string(level)}});
  LevelToPublisher(level, mode, levelStatus);
  ToAttribution("level_complete", {{"level", to_string(level)}});
}

// Analytics only: the publisher's `Fail` entry comes from `LogStartLevel`.
void AnalyticsController::LogLevelFail(int level) { ToAnalytics("level_fail", {{"level", to_string(level)}}); }
// The level is part of the event name, so level 3 logs "tutorial_start_3" with no parameters.
void AnalyticsController::LogTutLevelStart(int level) { ToAnalytics(fmt::format("tutorial_start_{}", level)); }
void AnalyticsController::LogTutLevelEnd(int level) { ToAnalytics(fmt::format("tutorial_end_{}", level)); }

void AnalyticsController::SelectTab(const std::string& tab) {
  ToAnalytics("select_tab", {{"tab", tab}});
  ToAttribution("select_tab", {{"tab", tab}});
}

void AnalyticsController::SelectLevelEditorChoice(int level) {
  // No shared texts, so the level that `LogToBoth` adds is the only parameter.
  LogToBoth("select_level_editorChoice", "select_level_editorChoice", {}, level);
}

void AnalyticsController::LogRequestVideoReward(const std::string& placement) {
  ToAnalytics("ads_reward_offer", {{"placement", placement}});
}

void AnalyticsController::LogClickToVideoReward(const std::string& placement) {
  ToAnalytics("ads_reward_click", {{"placement", placement}});
}

void AnalyticsController::LogVideoRewardCallShow(const std::string& placement, int level) {
  // `AdmobAds` logs this before it asks for the video, so it counts attempts, including those
  // where nothing was ready.
  LogToBoth("ads_reward_call_show", "af_rewarded_show", {{"placement", placement}}, level);
}

void AnalyticsController::LogVideoRewardShow(const std::string& placement, int level) {
  // Logged once the reward has been given. Only this event of the pair also goes to the publisher,
  // so that attempts are not counted there as ads shown.
  LogToBoth("ads_reward_show", "af_rewarded_display", {{"placement", placement}}, level);
  AdToPublisher(level, AdType::Reward, placement);
}

void AnalyticsController::LogInterLoad() { ToAnalytics("ad_inter_load"); }
void AnalyticsController::LogInterClick() { ToAnalytics("ad_inter_click"); }

void AnalyticsController::LogInterBeginShow(const std::string& action, int level) {
  // Marks an interstitial that is about to be requested; `LogInterShow` follows from `AdmobAds`
  // only after one has closed.
  LogToBoth("ad_inter_call_show", "af_inters_show", InterstitialParams(action), level);
}

void AnalyticsController::LogInterShow(const std::string& action, int level) {
  LogToBoth("ad_inter_show", "af_inters_displayed", InterstitialParams(action), level);
  // The publisher gets the entry here and not at the attempt, as with rewarded videos.
  AdToPublisher(level, AdType::Interstitial, action);
}

void AnalyticsController::LogWatchInter(const std::string& action, bool hasAds, bool hasInternet,
                                        const std::string& level) {
  ToAnalytics("show_inter", {{"actionWatch", action},
                             {"has_ads", BoolText(hasAds)},
                             {"has_internet", BoolText(hasInternet)},
                             {"level", level}});
}

void AnalyticsController::LogAdsRevenue(const std::string& adSource, const std::string& adUnitName,
                                        const std::string& adFormat, double value, const std::string& currency) {
  // Shares its event name with the one that `AdsController::RouteRevenue` sends directly, so
  // logging one impression through both would count its revenue twice. Unlike that one, this is
  // dropped until analytics is ready.
  ToAnalytics("ad_impression", {{"ad_source", adSource},
                                {"ad_unit_name", adUnitName},
                                {"ad_format", adFormat},
                                {"value", value},
                                {"currency", currency}});
}

void AnalyticsController::LogAdRevenueAppsflyer(const platform::ImpressionData& impressionData) {
  ReportQuietly([&] {
    // A missing revenue becomes 0, and the amount is always labelled as US dollars, with no
    // conversion.
    platform::Attribution::Instance().LogAdRevenue(
        {.network = impressionData.adNetwork,
         .mediation = platform::Mediation::kName,
         .amount = impressionData.revenue.value_or(0),
         .currency = "USD",
         .extra = {{"ad_unit_name", impressionData.instanceName}, {"ad_format", impressionData.adUnit}}});
  });
}

void AnalyticsController::LogEventFirebase(const std::string& eventName, const EventParams& parameters) {
  // Captures copies of the name and parameters, because the caller's own may be gone when the
  // queue is sent.
  const Action send = [eventName, parameters] { ToAnalytics(eventName, parameters); };
  m_firebaseInitialized ? send() : onFinishFirebaseInit.push_back(send);
}

void AnalyticsController::LogEventFacebook(const std::string& eventName, EventParams parameters) {
  ReportQuietly([&] {
    // Checked at the time of the call, with no queue behind it: an event logged before the social
    // service is ready is dropped.
    if (!platform::Social::Instance().IsInitialized()) return;
    parameters["test"] = true;
    platform::Social::Instance().LogAppEvent(eventName, parameters);
  });
}

}  // namespace pelmora
