#pragma once

#include "jigsaw/catalogue/level_data.h"
#include "online/leaderboard/base_leaderboard.h"

namespace pelmora {

/// The leaderboard of IQ points, which the first completion of each level earns.
class IqLeaderboard : public BaseLeaderboard {
 public:
  static constexpr int BasePoint = 10;
  static constexpr int BasePointStory = 15;
  static constexpr double adsPointMultiplier = 1.5;
  static constexpr double hardLevelMultiplier = 1.2;
  static constexpr int premiumMultiplier = 3;
  /// A normal level of so many pieces is a hard one.
  static constexpr int HardLevelThreshold = 35;

  /// After each publishing of the top list.
  Signal<> onLeaderboardUpdate;

  static int CalculateLevelPoint(int pieceNumber, bool isAdsLevel, bool isPremiumLevel, LevelType typeEvent);
  /// The points of all the completed levels.
  static int CalculateAllLevelPoint();
  /// For a first completion, once the level is in the completed set: hands the points to the win screen and posts the
  /// new total.
  void CalculatePointOnWin(int pieceNumber, bool isAdsLevel, bool isPremiumLevel, LevelType typeEvent);

  int LeaderboardVersion() const override;
  void SetLeaderboardVersion(int version) override;
  std::string LeaderboardName() const override;

 protected:
  int LocalPoint() const override;
  void SetLocalPoint(int point) override;
  void OnLeaderboardUpdate() override;
};

}  // namespace pelmora
