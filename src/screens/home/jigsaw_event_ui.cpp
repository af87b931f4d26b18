/*
 * Draws the event's board from one stored number, the count of pieces won. `OnShow` turns it into
 * a state for each cover, the play button and the counter, so it has to run again after the number
 * changes. A countdown in unscaled time runs beside it.
 */
#include "screens/home/jigsaw_event_ui.h"

#include "screens/home/pelmora_event_data.h"

namespace pelmora {

void JigsawSelectLevelPiece::SetState(State state) {
  // The piece is a cover, so hiding it is what uncovers its part of the picture.
  Node().SetActive(state != State::Won);
  lockObj->SetActive(state == State::Locked);
  progressPanelObj->SetActive(state == State::Current);
  Node().Get<Button>()->interactable = state == State::Current;
}

void JigsawEventUI::OnAwake() {
  closeButton->onClick.Connect(this, &JigsawEventUI::OnClose);
  playButton->onClick.Connect(this, &JigsawEventUI::OnPlayButtonClicked);
  for (const auto& piece : allJigsawPieces) {
    piece->Node().Get<Button>()->onClick.Connect(this, &JigsawEventUI::OnPlayButtonClicked);
  }
}

void JigsawEventUI::Update() {
  timer -= Clock::UnscaledDeltaTime();
  if (timer >= 0) return;
  timer = 1;
  --timeLeftInSeconds;
}

void JigsawEventUI::OnShow() {
  using State = JigsawSelectLevelPiece::State;
  Log::Debug("Jigsaw Event OnShow()");
  // Keeps a stored number outside 0 to 4 from reaching the display. At 4 the play button is hidden
  // too.
  const int won = std::clamp(PelmoraEventData::Get().jigsawEvent_currentPieceUnlockIndex, 0, EVENT_MAX_PIECES);
  Log::Debug("Current Index Unlock = {}", won);
  for (int i = 0; i < std::ssize(allJigsawPieces); ++i) {
    // With 2 won, pieces 0 and 1 are uncovered, 2 can be tapped, and 3 is locked.
    allJigsawPieces[i]->SetState(i < won ? State::Won : i == won ? State::Current : State::Locked);
  }
  playButton->Node().SetActive(won < EVENT_MAX_PIECES);
  unlockCountText->text = fmt::format("{}/{}", won, EVENT_MAX_PIECES);
}

void JigsawEventUI::OnClose() {
  // Leaves the stack of boxes first, where it would otherwise take the next box's turn to be popped.
  CloseToPoint(nullptr);
  Node().Destroy();
}

}  // namespace pelmora
