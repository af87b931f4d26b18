#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "game_support/player.h"

namespace pelmora {
namespace {

using Collection = Player::Collection;

constexpr int kLevels = 24, kEditorLevels = 6, kChapters = 5;

/// One player from the first launch to the last picture and the last chapter, over several days, with the ads, the
/// consent form and the local services all on.
class WholeGame : public testing::Test {
 protected:
  void Launch(int day) {
    Quit();
    game.emplace(
        folder.Path(), "",
        std::vector<std::string>{"--seed", std::to_string(day), "--date", fmt::format("2026-03-{:02}T10:00:00", day)});
    player.emplace(*game);
  }

  void Quit() {
    if (!game) return;
    EXPECT_EQ(game->Run("stats")["errors"], 0);
    EXPECT_EQ(game->Finish(), 0);
  }

  void Win(Collection collection, int first, int last) {
    for (int number = first; number <= last; ++number) {
      player->OpenLevel(collection, number);
      player->WinAndGoHome();
    }
  }

  void WinChapters(int first, int last) {
    for (int number = first; number <= last; ++number) {
      player->OpenChapter(number);
      player->WinAndGoHome();
    }
  }

  /// The gift is the carousel's first card, and a new home screen starts on it.
  void ClaimGift(const std::string& button) {
    const nlohmann::json before = game->Get("item_hint");
    player->Reach("HomeScene");
    for (int tries = 0; tries < 30 && game->Find(button).is_null(); ++tries) player->Tap("dailyGiftButton");
    player->Tap(button);
    player->Reach("HomeScene");
    EXPECT_EQ(game->Get("item_hint"), (before.is_null() ? 0 : before.get<int>()) + (button == "btnClaimX1" ? 1 : 2));
  }

  TempDir folder;
  std::optional<DriveProcess> game;
  std::optional<Player> player;
};

TEST_F(WholeGame, FromTheFirstLaunchToTheLastLevelAndTheLastChapter) {
  Launch(1);
  player->Reach("GamePlay");
  EXPECT_EQ(game->Get("is_choose_cmp"), 1);
  player->WinAndGoHome();
  ClaimGift("btnClaimX1");
  Win(Collection::Normal, 2, 5);
  WinChapters(1, 2);
  player->OpenLevel(Collection::Normal, 6);
  player->Tap("hintBtn");
  EXPECT_EQ(game->Get("item_hint"), 0);
  game->Run("solve 5");

  Launch(2);
  ClaimGift("btnClaimX2");
  player->OpenLevel(Collection::Normal, 6);
  EXPECT_THAT(game->Find("numberPiece")["text"].get<std::string>(), testing::StartsWith("5/"));
  player->WinAndGoHome();
  Win(Collection::Normal, 7, 16);
  Win(Collection::EditorChoice, 1, kEditorLevels);

  // Long enough away for the downloaded boards to be pruned.
  Launch(9);
  Win(Collection::Normal, 17, kLevels);
  WinChapters(3, kChapters);

  EXPECT_EQ(game->Get("CURRENT_LEVEL_PLAY_1"), kLevels + 1);
  EXPECT_EQ(game->Get("complete_level_5005"), 1);
  EXPECT_EQ(game->Get("days_played"), 3);
  const auto record = nlohmann::json::parse(game->Get("saveData").get<std::string>());
  EXPECT_EQ(record["completedLevel"].size(), size_t{kLevels + kEditorLevels + kChapters});
  // Normal: 14 at 10 points and 10 hard ones at 12. Editor's choice: 2 at 10, 3 at 15, 1 at 30. Chapters: 15 each.
  EXPECT_EQ(game->Get("iq_point"), 260 + 95 + 75);
  // 26 pictures at 3 tokens, 3 at 5 and 1 at 8, less what four chapters cost.
  EXPECT_EQ(game->Get("total_jigsaw"), 101 - 60);
  EXPECT_GT(game->Get("NUMBER_OF_ADS_IN_DAY"), 0);
  Quit();
  EXPECT_THAT(ReadFile(folder / "data/analytics.jsonl"), testing::HasSubstr("level_start"));
}

}  // namespace
}  // namespace pelmora
