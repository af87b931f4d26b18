#pragma once

#include <array>

#include "engine/ui/button.h"
#include "online/leaderboard/scroll_rank_controller.h"

namespace pelmora {

/// The home screen's leaderboard tab. It shows whatever the IQ leaderboard publishes; the home screen asks for the
/// read.
class LeaderBoardUI : public Component {
 public:
  static inline Ref<LeaderBoardUI> instance;

  /// The podium, first place first.
  std::array<Ref<LeaderboardElementUI>, 3> topLeaderboard;
  Ref<ScrollRankController> rankController;
  /// Stands in for the list while nobody is below the podium.
  Ref<Object> emptyNote;
  Ref<LeaderboardElementUI> myLeaderboard;
  Ref<Text> txtMyname;
  Ref<Image> avatar;
  Ref<Button> onArea, onWorld;
  /// Offers the one rename.
  Ref<Object> notiRename;

  void InitLeaderBoard();
  void OnIqLeaderboardChange();

  void OpenRename();
  void OnArea();
  /// The world's list is the only one.
  void OnWorld() {}
  /// Nothing in the game calls it yet.
  void OnClickSetting();

 private:
  void Awake() override;
  void GetAvatar(const std::string& avatarUrl);
  void ShowUnrankedPlayer();

  bool hasShownOwnRow_ = false;
  TaskHandle avatarLoad_;
};

}  // namespace pelmora
