#pragma once

#include <string>

namespace pelmora {

/// The jigsaw event's fixed values.
struct JigsawEventConsistentData {
  static constexpr const char* kPath = "Config/JigsawEventConsistentData";
  int maxPiecesInEvent = 4;
};

/// What lasts of the pig bank and the jigsaw event, as JSON in the key-value store.
struct PelmoraEventData {
  int PigBank_MaxCoin = 1000;
  int PigBank_CurrentCoin = 0;
  JigsawEventConsistentData jigsawEventConsistentData;
  int jigsawEvent_currentPieceUnlockIndex = 0;

  /// Read once and kept for the run. Call `FlushData` after changing it.
  static PelmoraEventData& Get();
  /// A new record when `text` is not one.
  static PelmoraEventData Parse(const std::string& text);

  void FlushData() const;
};

}  // namespace pelmora
