#pragma once

#include "jigsaw/play/sliding_tray.h"

namespace pelmora {

class GoalsPost;

/// A piece in the tray. Once it settles it is hidden, and its slot's picture takes its place.
class Piece : public TrayItem {
 public:
  /// The size of a piece's picture in the tray: a tiny one is enlarged, and a large one is fitted to the `cell`.
  static Vec2 TraySize(Vec2 slotSize, Vec2 cell);

  void Init(Ref<SlidingTray> tray) { controller = std::move(tray); }
  /// Takes the slot's id and picture.
  void MakeFor(const Ref<GoalsPost>& slot);

  void ActiveDrag(bool isActive) override;
  void ReturnScroll() override;
  void Update() override;

 private:
  void Lift(float scale, float seconds);

  Ref<GoalsPost> slot_;
  Tween lift_;
};

}  // namespace pelmora
