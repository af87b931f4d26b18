#pragma once

#include "app/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text_field.h"

namespace pelmora {

/// The developer panel: jump to a level, get hints. No shipped scene has it; it is a template to place.
class DevTool : public Component {
 public:
  Ref<TextField> inputLv;
  Ref<Button> testLv, cheatCoin;
  /// Left to the layout to bind.
  Ref<Button> deleteLocalData, reloadConfig, clearUnlockLevel, clearStaticData;

  /// Makes the typed level the current and the highest unlocked one, and goes home.
  void TestLevel();
  void CheatCoin();
  void DeleteLocalData();

 private:
  void Start() override;
};

}  // namespace pelmora
