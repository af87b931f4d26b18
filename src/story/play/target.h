#pragma once

#include <vector>

#include "engine/ui/box_trigger.h"
#include "jigsaw/play/settle_effect.h"

namespace pelmora {

class KeyThing;

/// A spot of a chapter's picture that waits for one key, or for several in their order. Its object is the spot's
/// rectangle. `thumnails`, the solved picture, may have no sprite.
class Target : public SettleEffect {
 public:
  static constexpr const char* kTag = "Target";

  /// The ids of the keys that are still to come.
  std::vector<int> listIDKeyCanDrag;
  /// The marker that blinks while the target is open.
  Ref<Image> hint;
  Ref<BoxTrigger> box;

  int CorrectIDDrag = 0;
  int NumberOfKey = 0, NumberKeyDragged = 0;
  /// It has accepted a key.
  bool isDone = false;

  /// Leaves it closed.
  void Init();
  void BoxColliderInit();
  void SetIntialSizeHint() { hint->SetNativeSize(); }
  void Open();
  bool IsOpen() const { return box->IsEnabled(); }
  void InitHint();
  void OnDisableHint();
  /// Closes it.
  void InDone();

  /// Whether that key is wanted here at all. Sets `CorrectIDDrag` to the one that is wanted next.
  bool CheckCanDrag(int id);
  /// Takes the next key.
  void Accept();
  /// Shows that `key` has landed, and then starts the chapter's reaction to it.
  void StartAnim(Ref<KeyThing> key);

 private:
  Routine Blink();
  void ColorChange(Ref<KeyThing> key);
  Routine ShaderChange(Ref<KeyThing> key);
  Routine SetFalseImage(Ref<Image> image);

  TaskHandle blinkingCoroutine;
};

}  // namespace pelmora
