#pragma once

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/core/scenes.h"
#include "engine/io/store.h"
#include "engine/ui/text.h"
#include "game_support/game_test.h"

namespace pelmora {

/// The game on its home screen.
class HomeTest : public GameTest {
 protected:
  static constexpr const char* kWithAds = "[consent]\nrequired = false\n";

  /// Taps, and waits for whatever opens or closes to come to rest.
  void Press(const std::string& name) {
    drive->Tap(name);
    drive->Wait(0.8);
  }

  /// Twice on the same spot, whatever is there by the second time.
  void DoubleTap(const std::string& name) {
    const Vec2 spot = WaitFor(name)->WorldRect().Center();
    for (int i = 0; i < 2; ++i) {
      drive->Down(spot);
      drive->Up();
    }
  }

  /// Taps a button that plays a rewarded video, and watches it to its end.
  void WatchVideo(const std::string& button) {
    constexpr double kLoadTime = 3, kVideoTime = 10;
    drive->Wait(kLoadTime);
    DoubleTap(button);
    drive->Wait(kVideoTime);
    Press("adClose");
  }

  void Reopen() {
    Scenes::Load(SceneName::HOME_SCENE);
    drive->Wait(1);
  }

  /// The words of the fly-up notice that is in the air.
  static std::string Notice() { return TextOf("textContent"); }
};

}  // namespace pelmora
