/*
 * Reads what a driven game has stored into a Progress and holds it against rules worked out apart
 * from the game. CheckBalance judges one state by itself, and CheckStep judges a later state
 * against an earlier one; both throw at the first broken rule. What a level is worth follows from
 * the catalogue files of the content build, and a chapter's price from the packaged story files,
 * so these must match the game under test.
 */
#include "game_support/progress.h"

#include <fmt/ranges.h>

#include <sstream>

#include "app/use_profile.h"
#include "engine/io/files.h"
#include "game_support/drive_process.h"
#include "jigsaw/catalogue/level_data.h"

namespace pelmora {
namespace {

using nlohmann::json;

// The set of wins mixes levels and chapters, and the id alone tells them apart: 5001 and above is
// a chapter.
constexpr int kFirstChapter = 5001, kChapterPoints = 15;
// The most hints that one claim of each kind may add; CheckStep takes one hint as the least.
constexpr int kLargestGift = 2, kLargestQuestReward = 5;

/// The prices are written out here, so that the game's own sums are not checked against themselves.
struct Worth {
  int pieces = 0, points = 0, tokens = 0;
  // Only wins with this flag raise the unlocked level.
  bool isNormal = false;
};

Worth WorthOf(const LevelData& level, bool isNormal) {
  if (level.unlockCondition == UnlockCondition::Premium) return {level.pieceCount, 30, 8, isNormal};
  if (level.unlockCondition == UnlockCondition::Ads) return {level.pieceCount, 15, 5, isNormal};
  // Size matters only here: a normal level of 35 pieces is worth 12 points and one of 34 is worth
  // 10, while an editor level is worth 10 at any size.
  return {level.pieceCount, isNormal && level.pieceCount >= 35 ? 12 : 10, 3, isNormal};
}

const std::map<int, Worth>& Levels() {
  // Built by the first call and kept for the rest of the run. An id in both lists would end up
  // with the editor's entry, which is stored last.
  static const auto levels = [] {
    std::map<int, Worth> all;
    for (const std::string list : {"varnel_normal", "varnel_editor"}) {
      const ConfigData config = json::parse(ReadFile(Paths::Content() / "files" / list));
      for (const LevelData& level : config.levelList) all[level.levelId] = WorthOf(level, list == "varnel_normal");
    }
    return all;
  }();
  return levels;
}

int ChapterCost(int id) {
  // The files are numbered from 1: chapter 5001 reads "NewGamePlayLevel_1.json" and 5003 reads
  // "NewGamePlayLevel_3.json".
  const std::string file = fmt::format("NewGamePlayLevel_{}.json", id - kFirstChapter + 1);
  return json::parse(ReadFile(Paths::Packaged() / "story" / file))["numberJigsaw"];
}

std::string PiecesKey(int id) { return fmt::format("Datas/DataLevelSave{}", id); }
std::string FinishedKey(int id) { return fmt::format("Complete_{}", id); }
std::string WonKey(int id) { return fmt::format("Level_{}", id); }

/// The keys that are present. Asks for all at once, which spares a busy machine a task switch for each.
json GetAll(DriveProcess& game, const std::vector<std::string>& keys) {
  // The answers carry no key and are matched by order alone. All of them must be read here, or the
  // next command would receive a leftover one.
  game.WriteLine(fmt::format("get {}", fmt::join(keys, "\nget ")));
  json values = json::object();
  for (const std::string& key : keys) {
    const auto answer = game.ReadLine();
    if (!answer) throw std::runtime_error("the driver ended during: get " + key);
    // Absent keys are left out rather than stored as null, because `value(key, fallback)` falls
    // back only for a missing key and throws when a null has to become a number or a string.
    if (json value = json::parse(*answer)["value"]; !value.is_null()) values[key] = std::move(value);
  }
  return values;
}

std::vector<int> ParseIds(const std::string& saved) {
  std::vector<int> ids;
  std::istringstream stream(saved);
  // `ignore` skips the single separator after each number, so "3,7,12" gives 3, 7 and 12, with or
  // without a comma at the end. An empty string gives no ids.
  for (int id; stream >> id; stream.ignore()) ids.push_back(id);
  return ids;
}

DateTime ParseGiftDate(const std::string& saved) {
  // The profile parses the date out of the store, so the text is put into one that lives only for
  // this call.
  const Store scratch;
  Store::SetString(profile_keys::kDailyGiftClaimed.name, saved);
  return UseProfile::GetDateTimeReciveDailyGift();
}

void Require(bool holds, const std::string& complaint) {
  if (!holds) throw std::runtime_error(complaint);
}

}  // namespace

Progress Progress::Read(DriveProcess& game) {
  std::vector<std::string> keys{"saveData",
                                "CURRENT_LEVEL_PLAY_1",
                                "level_unlock_story",
                                "iq_point",
                                "total_jigsaw",
                                "item_hint",
                                "date_recive_gift_daily",
                                "IS_CLAIM_DAILY_QUEST_REWARD_TODAY"};
  for (const auto& [id, worth] : Levels()) keys.insert(keys.end(), {PiecesKey(id), FinishedKey(id), WonKey(id)});
  const json store = GetAll(game, keys);

  Progress progress;
  for (const auto& [id, worth] : Levels()) {
    // An absent save and an empty one read alike, so an entry in `pieces` means that at least one
    // piece is placed.
    if (auto ids = ParseIds(store.value(PiecesKey(id), "")); !ids.empty()) progress.pieces[id] = std::move(ids);
    // Only exactly 1 counts as finished, whereas any value but 0 counts as marked.
    if (store.value(FinishedKey(id), 0) == 1) progress.finished.insert(id);
    if (store.value(WonKey(id), 0) != 0) progress.marked.insert(id);
  }
  // The record is JSON text inside a stored string, hence the second parse. Without it the set of
  // wins is empty.
  progress.won = json::parse(store.value("saveData", "{}")).value("completedLevel", std::set<int>());
  // The fallbacks describe a new player: the first level and the first chapter are open, and
  // nothing has been earned.
  progress.unlockedLevel = store.value("CURRENT_LEVEL_PLAY_1", 1);
  progress.unlockedChapter = store.value("level_unlock_story", kFirstChapter);
  progress.points = store.value("iq_point", 0);
  progress.tokens = store.value("total_jigsaw", 0);
  progress.hints = store.value("item_hint", 0);
  if (store.contains("date_recive_gift_daily")) progress.giftClaimed = ParseGiftDate(store["date_recive_gift_daily"]);
  progress.isQuestClaimed = store.value("IS_CLAIM_DAILY_QUEST_REWARD_TODAY", 0) == 1;
  return progress;
}

std::string Progress::ToString() const {
  return fmt::format("level {}, chapter {}, {} points, {} tokens, {} hints, gift {}, quest {}, won {}, finished {}, {}",
                     unlockedLevel, unlockedChapter, points, tokens, hints,
                     giftClaimed ? FormatDateTime(*giftClaimed) : "never", isQuestClaimed, won, marked, finished,
                     pieces);
}

void CheckBalance(const Progress& progress) {
  // The first level is open without a win, so the count starts at 1.
  int points = 0, tokens = 0, unlockedLevel = 1;
  for (const int id : progress.won) {
    // Winning a 35-piece normal level without ads, an ads level from the editor's list and chapter
    // 5001 gives 12 + 15 + 15 = 42 points, 3 + 5 + 0 = 8 tokens and level 2. An id in neither list
    // makes `at` throw.
    const Worth worth = id >= kFirstChapter ? Worth{.points = kChapterPoints} : Levels().at(id);
    points += worth.points;
    tokens += worth.tokens;
    unlockedLevel += worth.isNormal;
  }
  // The first chapter is free. With 5003 unlocked, 5001 and 5002 must be won, and the prices of
  // 5002 and 5003 are taken off the tokens.
  for (int id = kFirstChapter + 1; id <= progress.unlockedChapter; ++id) {
    Require(progress.won.contains(id - 1), fmt::format("chapter {} opened too early", id));
    tokens -= ChapterCost(id);
  }
  Require(progress.points == points, fmt::format("the wins are worth {} points", points));
  Require(progress.tokens == tokens, fmt::format("{} tokens should be left", tokens));
  Require(progress.unlockedLevel == unlockedLevel, fmt::format("the wins open level {}", unlockedLevel));
  Require(progress.hints >= 0, "hints are owed");

  for (const auto& [id, placed] : progress.pieces) {
    // A piece that a board forgot would be placed, and saved, a second time.
    Require(std::set(placed.begin(), placed.end()).size() == placed.size(),
            fmt::format("level {} repeats a piece", id));
    // Tested both ways: a full board must carry the mark, and one with a piece still to place must
    // not.
    const bool isFull = std::ssize(placed) == Levels().at(id).pieces;
    Require(isFull == progress.finished.contains(id), fmt::format("level {}: its pieces and its mark disagree", id));
  }
  // The loop above visits only levels with pieces, so a mark on an empty board is caught here.
  for (const int id : progress.finished) {
    Require(progress.won.contains(id) && progress.pieces.contains(id), fmt::format("level {} is half won", id));
  }
  // Goes through the catalogue and not through the wins, because chapters are won without a marker
  // being read for them.
  for (const auto& [id, worth] : Levels()) {
    Require(progress.won.contains(id) == progress.marked.contains(id),
            fmt::format("level {}: its completion and its won marker disagree", id));
  }
}

void CheckStep(const Progress& before, const Progress& after, int presses) {
  Require(std::ranges::includes(after.won, before.won), "a win is gone");
  Require(std::ranges::includes(after.marked, before.marked), "a won marker is gone");
  Require(after.unlockedChapter >= before.unlockedChapter, "a chapter is locked again");
  for (const auto& [id, placed] : before.pieces) {
    // Pieces may vanish only where a replay can have reset them: the level was finished before,
    // and something was pressed in between.
    const bool mayBeReplayed = before.finished.contains(id) && presses > 0;
    const auto now = after.pieces.find(id);
    // The old list must be the beginning of the new one: {4, 9} may become {4, 9, 2}, but not {9,
    // 4} or {4}.
    const bool isKept = now != after.pieces.end() && std::ranges::mismatch(placed, now->second).in1 == placed.end();
    Require(isKept || mayBeReplayed, fmt::format("a piece of level {} is gone", id));
  }

  const bool gotGift = after.giftClaimed != before.giftClaimed;
  const bool gotQuest = after.isQuestClaimed && !before.isQuestClaimed;
  if (gotGift && before.giftClaimed) {
    // Whole days are compared, so gifts at 23:50 and at 00:10 the next day are both allowed, but
    // two within one day are not. A claim that disappears fails as well.
    const auto day = [](DateTime time) { return std::chrono::floor<std::chrono::days>(time); };
    Require(after.giftClaimed && day(*after.giftClaimed) > day(*before.giftClaimed), "one day's gift is paid twice");
  }
  const int gained = after.hints - before.hints;
  // The flags count as 0 or 1. With both rewards claimed and three presses, the change must lie
  // between 1 + 1 - 3 = -1 and 2 + 5 = 7.
  Require(gained <= gotGift * kLargestGift + gotQuest * kLargestQuestReward, "hints came from nowhere");
  Require(gained >= gotGift + gotQuest - presses, "hints are gone");
}

}  // namespace pelmora
