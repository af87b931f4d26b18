/*
 * Builds each kind of record by checking its arguments, updating whatever state the record stands
 * for, and handing the fields to `SetFields`. A failed `Require` throws out of the constructor, so
 * the checks have to stay ahead of the changes to counters and store. Funnel and level records
 * also depend on what earlier ones left in `VarnelData`, and hold its lock from that check until
 * their own mark is saved.
 */
#include "publisher_sdk/logs/records.h"

#include "engine/core/clock.h"
#include "engine/core/saturating.h"
#include "engine/io/unicode.h"
#include "publisher_sdk/core/analytic_data.h"
#include "publisher_sdk/core/run_state.h"
#include "publisher_sdk/core/varnel_thread_utils.h"
#include "publisher_sdk/core/varnel_time_utils.h"

namespace publisher_sdk {
namespace {

constexpr int kShortestText = 2;
constexpr int kShortText = 20, kMediumText = 50, kLongText = 200;
constexpr int kShortestSession = 5;
constexpr int kTwoDays = 2 * 24 * 60 * 60;

void Require(bool holds, const std::string& reason) {
  if (!holds) throw DwhMessageException(reason);
}

// A missing text counts as length 0 and is refused like an empty one, so a constructor may
// dereference the text once this has passed. Length is in UTF-16 units, so one emoji outside the
// basic plane counts as two.
bool Fits(const OptionalText& text, int longest) {
  const int length = text ? engine::Utf16Length(*text) : 0;
  return length >= kShortestText && length <= longest;
}

void RequireLength(const OptionalText& text, int longest, const std::string& subject) {
  Require(Fits(text, longest), subject + " length must be between 2 and " + std::to_string(longest));
}

/// Taken by the run's first session record.
struct SessionId {
  // As a member initializer this runs when a `SessionId` is made, not when one is read, so the
  // stored count does not rise with each record. The addition stops at the largest int.
  int value = engine::SaturatingAdd(VarnelData::Instance().Increment("Session_Count"), 1);
};

}  // namespace

DwhActionLog::DwhActionLog(OptionalText from, OptionalText to, int time, int priority) : DwhMessage("/action-log") {
  Require(priority >= 0, "Action priority must not be negative");
  RequireLength(from, kMediumText, "Action Log from");
  RequireLength(to, kMediumText, "Action Log to");
  // The limit is 172800 seconds, itself allowed. A span too long for an int arrives from
  // `WholeSeconds` as the largest int and is refused here.
  Require(time <= kTwoDays, "Action time too large");
  SetFields({{"aFrom", from}, {"aTo", to}, {"aTime", time}, {"priority", priority}});
}

DwhAdsLog::DwhAdsLog(int level, AdType type, OptionalText adWhere) : DwhMessage("/ads-log") {
  // Must come before the counter below goes up, or a refused ad would be counted.
  RequireLength(adWhere, kMediumText, "Ad Log where");
  (type == AdType::Interstitial ? AnalyticData::InterstitialAdCount : AnalyticData::RewardAdCount).Increment();
  SetFields({{"type", ToString(type)}, {"adWhere", adWhere}, {"level", level}});
}

DwhFunnelLog::DwhFunnelLog(OptionalText funnelName, OptionalText action, int priority, int level)
    : DwhMessage("/funnel-log") {
  RequireLength(funnelName, kLongText, "Funnel Log funnelName");
  RequireLength(action, kLongText, "Funnel Log action");
  Require(priority >= 0, "Funnel priority must not be negative");

  // Store key of one step: the funnel's name followed by the number, so step 3 of "tutorial" is
  // "tutorial3". These keys outlast the run; in another format, steps already taken would no
  // longer be found.
  const auto step = [&](int number) { return *funnelName + std::to_string(number); };
  VarnelData& store = VarnelData::Instance();
  // Held to the end of the constructor, so that two threads cannot both find a step free and both
  // take it.
  const auto lock = store.Lock();
  // Step 2 needs the key of step 1 to exist and, on the next line, its own key to be absent. Step
  // 0 has no predecessor to look for.
  Require(priority == 0 || store.HasKey(step(priority - 1)), "Funnel not created in order in this device instance");
  Require(!store.HasKey(step(priority)), "This device already joined the funnel");
  store.Save(step(priority), engine::Clock::UtcNow());

  // Every step carries the day on which step 0 was taken. For step 0 itself that is the value
  // saved just above.
  const std::string day = VarnelTimeUtils::DateToString(store.GetOrDefault(step(0), engine::Clock::Now()));
  SetFields(
      {{"action", action}, {"funnelName", funnelName}, {"priority", priority}, {"funnelDay", day}, {"level", level}});
}

DwhInAppLog::DwhInAppLog(int level, OptionalText productId, OptionalText currencyCode, OptionalText price,
                         OptionalText transactionId, OptionalText purchaseToken, OptionalText where)
    : DwhMessage(kPath) {
  RequireLength(where, kLongText, "InApp Log where");
  // A missing price stays missing. A missing currency code becomes an empty one, which gets
  // neither the EUR nor the USD treatment of a lone divider.
  if (price) price = FormatCurrencyStr(*price, currencyCode.value_or(""));
  SetFields({{"productId", productId},
             {"currencyCode", currencyCode},
             {"price", price},
             {"transactionId", transactionId},
             {"purchaseToken", purchaseToken.value_or("")},
             {"where", where},
             {"level", level}});
}

DwhLevelLog::DwhLevelLog(int level, int duration, int wave, OptionalText difficulty, LevelStatus status)
    : DwhMessage("/level-log") {
  RequireLength(difficulty, kShortText, "Level difficulty");

  const std::string passedKey = "HasPassedLevel" + std::to_string(level);
  VarnelData& store = VarnelData::Instance();
  // Keeps the test for an earlier pass and the saving of this one together, so that two passes of
  // one level cannot both be accepted.
  const auto lock = store.Lock();
  Require(!store.HasKey(passedKey), "Already passed the level before");
  // Only a pass writes the key, so failures may repeat: Fail, Fail, Pass on level 7 gives three
  // records, and whatever follows for level 7 is refused.
  if (status == LevelStatus::Pass) store.Save(passedKey, VarnelTimeUtils::CurrentTimeSec());
  // Reached by failures too, but not by a record refused above.
  AnalyticData::MaxLevel.RaiseTo(level);

  SetFields({{"level", level},
             {"duration", duration},
             {"wave", wave},
             {"difficulty", difficulty},
             {"status", ToString(status)}});
}

DwhPropertyLog::DwhPropertyLog(OptionalText name, OptionalText value, int priority) : DwhMessage("/property-log") {
  Require(priority >= 0, "Property priority must not be negative");
  RequireLength(name, kMediumText, "Property Log name");
  RequireLength(value, kMediumText, "Property Log value");
  SetFields({{"pName", name}, {"pValue", value}, {"priority", priority}});
}

DwhResourceLog::DwhResourceLog(int level, FlowType flowType, OptionalText itemType, OptionalText itemId,
                               OptionalText currency, std::int64_t amount)
    : DwhMessage("/resource-log") {
  RequireLength(itemType, kShortText, "Resource Log itemType");
  // The warehouse takes ids of up to 50, whatever the message says.
  Require(Fits(itemId, kMediumText), "Resource Log itemId length must be between 2 and 20");
  RequireLength(currency, kShortText, "Resource Log currency");
  Require(amount > 0, "Amount must not be negative");
  SetFields({{"flowType", ToString(flowType)},
             {"itemType", itemType},
             {"itemId", itemId},
             {"currency", currency},
             {"amount", amount},
             {"level", level}});
}

DwhRetentionLog::DwhRetentionLog(int day, DateTime localDate) : DwhMessage("/retention-log") {
  SetFields({{"day", day}, {"localDate", VarnelTimeUtils::DateToString(localDate)}});
}

DwhSessionLog::DwhSessionLog(int level, int sessionTime, OptionalText gameMode) : DwhMessage("/session-log") {
  Require(sessionTime >= kShortestSession, "Session time must be greater than 5");
  Require(sessionTime <= kTwoDays, "Session time too large");
  // The session id is fetched only here, after both checks, so a refused record does not use one
  // up. `gameMode` is passed on unchecked and may be missing.
  SetFields({{"sessionTime", sessionTime},
             {"gameMode", gameMode},
             {"level", level},
             {"sessionId", RunState<SessionId>().value}});
}

DwhException::DwhException(std::string message) : DwhMessage("/exception-log") {
  SetFields({{"message", std::move(message)}});
}

void DwhException::Send() {
  // `Wrap` runs on the calling thread and the lambda owns the envelope, so this record may be
  // destroyed before the worker gets to it.
  VarnelThreadUtils::Execute([envelope = Wrap()] { envelope.Send(); });
}

}  // namespace publisher_sdk
