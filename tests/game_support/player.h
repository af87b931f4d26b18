#pragma once

#include <functional>

#include "game_support/drive_process.h"

namespace pelmora {

/// Plays a `DriveProcess` as a patient person does, from what is on the screen: accepts the consent form, sits through
/// ads, declines to rate, and scrolls to what is out of sight. Throws when it cannot get where it is going.
class Player {
 public:
  enum class Collection { Normal, EditorChoice };

  explicit Player(DriveProcess& game) : game_(game) {}

  /// Runs at the start of each level or chapter and on its win screen.
  std::function<void()> onSight;

  /// Until a scene or an active object has that name and nothing is in the way.
  void Reach(const std::string& name);
  void Tap(const std::string& name);

  /// From the home screen; downloads the level and watches its videos where it asks for that.
  void OpenLevel(Collection collection, int number);
  /// From the home screen, through the intro and the dialogue where they come.
  void OpenChapter(int number);
  /// Solves the board or the chapter, and goes home from its win screen.
  void WinAndGoHome();

 private:
  /// False when nothing was in the way.
  bool ClearTheWay();
  /// Taps the entry "<kind> <number>" of a list until `scene` comes.
  void Enter(const std::string& kind, int number, const std::string& scene);
  /// False when the entry is not yet in sight, after a drag toward it.
  bool IsInSight(const std::string& kind, int number);

  DriveProcess& game_;
};

}  // namespace pelmora
