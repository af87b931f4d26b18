#include <gmock/gmock.h>

#include "engine/io/files.h"
#include "game_support/player.h"
#include "jigsaw/catalogue/level_config_utilities.h"

namespace pelmora {
namespace {

using Collection = Player::Collection;

constexpr int kChapters = 5;

/// A list of the catalogue as the content build wrote it for the game, so that a level added to `assets/levels.json`
/// is played here too.
std::vector<LevelData> Catalogue(const char* list) {
  return nlohmann::json::parse(ReadFile(Paths::Content() / "files" / list)).get<ConfigData>().levelList;
}

/// What the first win of a level earns: 10 points, 12 for a normal board of 35 pieces or more, 15 for one that videos
/// unlock and 30 for a premium one; and 3 story tokens, 5 for one that videos unlock and 8 for a premium one.
int PointsOf(const LevelData& level, bool normal) {
  if (level.unlockCondition == UnlockCondition::Premium) return 30;
  if (level.unlockCondition == UnlockCondition::Ads) return 15;
  return normal && level.pieceCount >= 35 ? 12 : 10;
}
int TokensOf(const LevelData& level) {
  if (level.unlockCondition == UnlockCondition::Premium) return 8;
  return level.unlockCondition == UnlockCondition::Ads ? 5 : 3;
}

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
  const std::vector<LevelData> normal = Catalogue(LevelConfigUtilities::DefaultNormalConfig);
  const std::vector<LevelData> editors = Catalogue(LevelConfigUtilities::DefaultEditorConfig);
  const int levels = static_cast<int>(normal.size()), editorLevels = static_cast<int>(editors.size());
  ASSERT_GE(levels, 17);
  int points = kChapters * 15, tokens = 0;
  for (const LevelData& level : normal) points += PointsOf(level, true), tokens += TokensOf(level);
  for (const LevelData& level : editors) points += PointsOf(level, false), tokens += TokensOf(level);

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
  Win(Collection::EditorChoice, 1, editorLevels);

  // Long enough away for the downloaded boards to be pruned.
  Launch(9);
  Win(Collection::Normal, 17, levels);
  WinChapters(3, kChapters);

  EXPECT_EQ(game->Get("CURRENT_LEVEL_PLAY_1"), levels + 1);
  EXPECT_EQ(game->Get("complete_level_5005"), 1);
  EXPECT_EQ(game->Get("days_played"), 3);
  const auto record = nlohmann::json::parse(game->Get("saveData").get<std::string>());
  EXPECT_EQ(record["completedLevel"].size(), static_cast<size_t>(levels + editorLevels + kChapters));
  // A chapter earns 15 points and no tokens; the four after the first cost 60 tokens together.
  EXPECT_EQ(game->Get("iq_point"), points);
  EXPECT_EQ(game->Get("total_jigsaw"), tokens - 60);
  EXPECT_GT(game->Get("NUMBER_OF_ADS_IN_DAY"), 0);
  Quit();
  EXPECT_THAT(ReadFile(folder / "data/analytics.jsonl"), testing::HasSubstr("level_start"));
}

}  // namespace
}  // namespace pelmora
