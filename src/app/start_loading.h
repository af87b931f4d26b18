#pragma once

#include "app/prelude.h"
#include "engine/ui/text.h"
#include "jigsaw/catalogue/level_data.h"
#include "jigsaw/content/retry_pace.h"

namespace pelmora {

/// The loading screen. Once the catalogue is ready it sends a returning player home, and a new one straight into
/// the first level.
class StartLoading : public Component {
 public:
  Ref<Text> txtLoading;
  Ref<Graphic> progressBar;

  void Init();

 private:
  Routine ChangeScene();
  Routine LoadingText();
  Routine LoadHome();
  void LoadFirstLevel();
  void FetchFirstLevel(const LevelData& first);
  /// Says why, and tries again: once the device is online, or soon when it was.
  Routine RetryFirstLevel(LevelData first);

  TaskHandle loadingText_;
  /// Before the next try of the first board, when the device was online.
  RetryPace retryPace_ = kPlayerRetryPace;
};

}  // namespace pelmora
