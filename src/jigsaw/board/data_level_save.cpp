/*
 * Keeps level progress as strings and flags in the key-value store, with a key built from a prefix
 * and the level id. Writes of placed pieces pass through `SetSaveLevel`, which also handles the
 * replay mark, and the readers parse the same comma-ended list back, for counts or to settle a
 * board.
 */
#include "jigsaw/board/data_level_save.h"

#include <utility>

#include "app/names.h"
#include "app/use_profile.h"
#include "app/util/parse.h"
#include "engine/core/saturating.h"
#include "jigsaw/board/goals_post.h"
#include "jigsaw/board/level.h"

namespace pelmora {
namespace {

/// One flag for each level id.
struct LevelFlag {
  const char* prefix;
  bool fallback = false;

  bool Get(int id) const { return BoolKey{prefix + std::to_string(id), fallback}.Get(); }
  void Set(int id, bool value) const { BoolKey{prefix + std::to_string(id), fallback}.Set(value); }
};

constexpr LevelFlag kComplete{"Complete_"};
constexpr LevelFlag kStoryComplete{"complete_level_"};
// The fallback is true, so a level whose flag was never set reads as already shown.
constexpr LevelFlag kStoryAnimComplete{"complete_anim_level_", true};
constexpr const char* kTotalJigsaw = "total_jigsaw";
constexpr IntKey kHasOpenedStory{"first_story", 0};
constexpr BoolKey kIsRename{"is_rename", false};
constexpr BoolKey kIsSuggestRank{"is_go_rank", false};
constexpr BoolKey kSuggestEvent{"suggest_event", false};

std::string PiecesKey(int level) { return GameData::LEVEL_SAVE + std::to_string(level); }

}  // namespace

std::string DataLevelSave::GetSaveLevel(int level) { return Store::GetString(PiecesKey(level)); }

// A value equal to the mark also clears the finished flag. Otherwise the mark is cut out: after a
// reset, adding piece 5 builds "replace5," and stores "5,".
void DataLevelSave::SetSaveLevel(int level, std::string value) {
  const std::string_view mark = kReplayMark;
  if (value == mark) {
    SetCompleteLevel(level, false);
  } else if (!GetSaveLevel(level).empty()) {
    // `at` stays put after an erase, since the text behind the mark has moved up to it.
    for (size_t at = 0; (at = value.find(mark, at)) != std::string::npos;) value.erase(at, mark.size());
  }
  Store::SetString(PiecesKey(level), value);
}

void DataLevelSave::AddPlacedPiece(int level, int pieceId) {
  SetSaveLevel(level, fmt::format("{}{},", GetSaveLevel(level), pieceId));
}

void DataLevelSave::ResetForReplay(int level) { SetSaveLevel(level, kReplayMark); }

// Counts commas, so a piece saved twice counts twice, and the bare replay mark gives 0.
int DataLevelSave::TotalPicesDone(int idLevel) {
  return static_cast<int>(std::ranges::count(GetSaveLevel(idLevel), ','));
}

// `unique` only joins neighbours, hence the sort. With 4 pieces, "3,3,9,1," loses the 9, sorts to
// 1, 3, 3 and gives 2.
int DataLevelSave::CountPlacedPieces(int idLevel, int pieceCount) {
  std::vector<int> ids = PlacedPieces(idLevel);
  std::erase_if(ids, [pieceCount](int id) { return id < 1 || id > pieceCount; });
  std::ranges::sort(ids);
  return static_cast<int>(std::ranges::distance(ids.begin(), std::ranges::unique(ids).begin()));
}

// Text after the last comma is ignored, so the bare replay mark yields no ids.
std::vector<int> DataLevelSave::PlacedPieces(int idLevel) {
  const std::string saved = GetSaveLevel(idLevel);
  std::vector<int> ids;
  for (size_t start = 0, comma; (comma = saved.find(',', start)) != std::string::npos; start = comma + 1) {
    if (const auto id = ParseNumber<int>(std::string_view(saved).substr(start, comma - start))) ids.push_back(*id);
  }
  return ids;
}

void DataLevelSave::UpdateLevelSave(int idLevel, Level& level) {
  for (const int id : PlacedPieces(idLevel)) {
    const Ref<GoalsPost> slot = level.SlotWithId(id);
    // The flag is raised before the check, so an id saved twice settles its slot once.
    if (slot && !std::exchange(slot->wasActive, true)) slot->CheckThisGoalsPost();
  }
}

bool DataLevelSave::GetCompleteLevel(int idLevel) { return kComplete.Get(idLevel); }
void DataLevelSave::SetCompleteLevel(int idLevel, bool value) { kComplete.Set(idLevel, value); }

bool DataLevelSave::WasEverWon(int idLevel) { return IntKey{KeyPref::LEVEL_ + std::to_string(idLevel)}.Get() != 0; }
void DataLevelSave::MarkWon(int idLevel) { LevelFlag{KeyPref::LEVEL_}.Set(idLevel, true); }

// The computed amount is only the fallback for an unset key: level 5 gives 5 * 3 - 6 = 9, and
// level 1 gives -3, raised to 0.
int DataLevelSave::TotalJigsaw() {
  const int earned = SaturatingSub(SaturatingMul(UseProfile::LevelUnlock(), 3), 6);
  return IntKey{kTotalJigsaw, std::max(0, earned)}.Get();
}
void DataLevelSave::SetTotalJigsaw(int value) { Store::SetInt(kTotalJigsaw, value); }

bool DataLevelSave::IsLevelStoryComplete(int id) { return kStoryComplete.Get(id); }
void DataLevelSave::SetLevelStoryComplete(int id, bool value) { kStoryComplete.Set(id, value); }
bool DataLevelSave::IsLevelStoryAnimComplete(int id) { return kStoryAnimComplete.Get(id); }
void DataLevelSave::SetLevelStoryAnimComplete(int id, bool value) { kStoryAnimComplete.Set(id, value); }
bool DataLevelSave::IsFirstStory() { return kHasOpenedStory.Get() == 0; }
// Stored inverted: false writes 1, meaning opened, so that an unset key, 0, reads as the first
// time.
void DataLevelSave::SetIsFirstStory(bool value) { kHasOpenedStory.Set(!value); }

bool DataLevelSave::IsRename() { return kIsRename.Get(); }
void DataLevelSave::SetIsRename(bool value) { kIsRename.Set(value); }
bool DataLevelSave::IsSuggestRank() { return kIsSuggestRank.Get(); }
void DataLevelSave::SetIsSuggestRank(bool value) { kIsSuggestRank.Set(value); }
bool DataLevelSave::SuggestEvent() { return kSuggestEvent.Get(); }
void DataLevelSave::SetSuggestEvent(bool value) { kSuggestEvent.Set(value); }

// Returns the first match, as a pointer into the vector that growing `lsSlotComplete` can
// invalidate. The type needs its namespace here because the method's name hides it.
BoolSpecial* LevelSave::BoolSpecial(int slotId) {
  const auto found = std::ranges::find(lsSlotComplete, slotId, &pelmora::BoolSpecial::id);
  return found == lsSlotComplete.end() ? nullptr : &*found;
}

}  // namespace pelmora
