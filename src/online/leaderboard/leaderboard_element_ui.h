#pragma once

#include <string>

#include "engine/ui/text.h"
#include "online/leaderboard/base_leaderboard.h"

namespace pelmora {

/// Shows one player: a place on the podium, a row of the list or the player's own row. It may be filled again at any
/// moment; the pictures still on their way for the earlier player are then dropped.
class LeaderboardElementUI : public Component {
 public:
  Ref<Text> displayNameText, pointText, rankingText;
  /// Either may be absent.
  Ref<Image> avatarImage, countryFlagImage;
  /// May be absent. Shown when the row is the player's own.
  Ref<Object> ownMark;

  void Init(const LeaderboardElement& row);

 private:
  /// Runs on the app root, which a hidden row's routine could not, so it reaches the row by reference.
  static Routine Init(Ref<LeaderboardElementUI> view, std::string name, std::string avatarUrl,
                      platform::Country country, int point, std::int64_t ranking);

  TaskHandle filling_;
};

/// A name that somebody else chose, on one line.
std::string OnOneLine(std::string name);

/// Clears `image` and waits for the picture at `url`. Stopping the routine is enough to keep the picture out.
Routine ShowDownloadedPicture(Ref<Image> image, std::string url);

}  // namespace pelmora
