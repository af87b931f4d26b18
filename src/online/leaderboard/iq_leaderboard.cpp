/*
 * Prices completed levels in points and keeps their sum as the player's local score. A win does
 * not add to the stored score: it works the sum out again from the completed set, leaves the
 * level's points and the total in DataLevelSave, and then starts the sync. The overrides keep the
 * score and the version in UseProfile, where the base class reaches them.
 */
#include "online/leaderboard/iq_leaderboard.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/debug_tool.h"
#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/core/saturating.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "online/sync/player_data.h"

namespace pelmora {

// The first match wins, so bonuses do not combine. Premium gives 30, ads 15, a story level 15, a
// normal level of 35 pieces 12 and one of 34 pieces 10.
int IqLeaderboard::CalculateLevelPoint(int pieceNumber, bool isAdsLevel, bool isPremiumLevel, LevelType typeEvent) {
  // Rounds to the nearest point, as a bare cast would turn a product just under 12 into 11.
  const auto times = [](double multiplier) { return static_cast<int>(std::lround(BasePoint * multiplier)); };
  if (isPremiumLevel) return times(premiumMultiplier);
  if (isAdsLevel) return times(adsPointMultiplier);
  if (typeEvent == LevelType::Story) return BasePointStory;
  if (typeEvent == LevelType::Normal && pieceNumber >= HardLevelThreshold) return times(hardLevelMultiplier);
  return BasePoint;
}

int IqLeaderboard::CalculateAllLevelPoint() {
  int total = 0;
  for (const int id : GameController::Instance()->saveController->GetAllCompleteLevel()) {
    // An id without a bundle is priced as a default LevelData, so it does not stop the sum.
    const LevelData level = LevelConfigUtilities::GetLevelBundleByRealId(id).value_or(LevelData{});
    // A saturating sum stays at the limit of int, where a plain one would overflow, which is
    // undefined.
    total =
        SaturatingAdd(total, CalculateLevelPoint(level.pieceCount, level.unlockCondition == UnlockCondition::Ads,
                                                 level.unlockCondition == UnlockCondition::Premium, level.levelType));
  }
  return total;
}

void IqLeaderboard::CalculatePointOnWin(int pieceNumber, bool isAdsLevel, bool isPremiumLevel, LevelType typeEvent) {
  // Must come first: LocalPoint() below reads back what is stored here. Because the sum is
  // recomputed, a second call for the same level does not count it twice.
  SetLocalPoint(CalculateAllLevelPoint());
  DataLevelSave::PointLevel = CalculateLevelPoint(pieceNumber, isAdsLevel, isPremiumLevel, typeEvent);
  DataLevelSave::LocalPoint = LocalPoint();
  SyncPointWithServer(nullptr, nullptr);
}

int IqLeaderboard::LeaderboardVersion() const { return UseProfile::IqLeaderboardVersion(); }
void IqLeaderboard::SetLeaderboardVersion(int version) { UseProfile::SetIqLeaderboardVersion(version); }
std::string IqLeaderboard::LeaderboardName() const { return SyncHelper::IqLeaderboard_ServerKey; }
int IqLeaderboard::LocalPoint() const { return UseProfile::IqPoint(); }
void IqLeaderboard::SetLocalPoint(int point) { UseProfile::SetIqPoint(point); }

void IqLeaderboard::OnLeaderboardUpdate() {
  // The rows are turned into JSON just for the log. The signal carries no data, so listeners read
  // Leaderboard() themselves.
  nlohmann::json rows = nlohmann::json::array();
  for (const LeaderboardElement& row : Leaderboard()) {
    rows.push_back({{"PlayfabId", row.PlayfabId},
                    {"DisplayName", row.DisplayName},
                    {"AvatarUrl", row.AvatarUrl},
                    {"CountryCode", row.CountryCode},
                    {"Point", row.Point},
                    {"Ranking", row.Ranking}});
  }
  Log::Debug(DebugTool::Color("Leaderboard IQ: ", Color::Hex(0x00FF00)) + DebugTool::ToJson(rows, true));
  onLeaderboardUpdate.Emit();
}

}  // namespace pelmora
