#include "jigsaw/board/app_pause.h"

namespace pelmora {
namespace {

constexpr float kInputBlockTime = 0.3f;

}  // namespace

void AppPause::Interrupt() {
  // The piece that is out, which need not be the last one pressed.
  if (const Ref<TrayItem> piece = tray->HeldItem()) piece->ReturnScroll();
  // Without this, the finger that is still down would pull the piece straight out again.
  tray->currentClickScroll = nullptr;
  tray->blockRaycast->SetActive(true);
  block_.Stop();
  block_ = StartRoutine(CanDragAgain());
}

Routine AppPause::CanDragAgain() {
  Log::Debug("Can Drag Again called");
  co_await Seconds(kInputBlockTime);
  tray->currentClickScroll = nullptr;
  tray->blockRaycast->SetActive(false);
}

}  // namespace pelmora
