#pragma once

#include <vector>

#include "story/play/key_thing.h"
#include "story/play/target.h"

namespace pelmora {

/// One heart.
class LifeChance : public Component {
 public:
  /// May be empty.
  Ref<Image> heart;

  void FadeOut();
};

/// Keeps the score of a chapter: the keys and targets that are left, and the hearts.
class LevelCtrl : public Component {
 public:
  /// The keys still in play, in tray order.
  std::vector<Ref<KeyThing>> listKey;
  /// The targets not yet completed, in solving order.
  std::vector<Ref<Target>> listCorrectTarget;
  std::vector<Ref<LifeChance>> listLiveChance;
  /// How many keys the chapter needs, and how many it has accepted.
  int numberStep = 0, numberStepDone = 0;
  int numberLifeUsed = 0;
  /// A hidden template, five times as large as it is shown.
  Ref<Object> correctVFX;

  void Init();
  void LifeChanceInit();
  void RemoveLife();
  bool IsOutOfHearts() const { return numberLifeUsed >= std::ssize(listLiveChance); }

  /// Empty between two targets, and once the chapter is over.
  Ref<Target> OpenTarget() const;
  /// Empty when no key in play has that id.
  Ref<KeyThing> FindKey(int id) const;
  /// Opens the first of the targets that are left.
  void ActiveHintAndBox();
  /// Nothing in the game calls it yet: `ActiveHintAndBox` is called directly.
  void ActiveTargetHintAndBox() { ActiveHintAndBox(); }
  /// Closes it.
  void InEndLevel();

  void PieceDone(Ref<KeyThing> key, Ref<Target> target);
  void PieceFail(Ref<KeyThing> key);
  void ResetKey(Ref<KeyThing> key) { key->ReturnScroll(); }

 private:
  Routine AnimPieceDone(Ref<KeyThing> key, Ref<Target> target, float timeKeyMove);
  Routine CheckViewIndex();
};

}  // namespace pelmora
