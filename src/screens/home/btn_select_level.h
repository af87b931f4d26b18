#pragma once

#include <vector>

#include "app/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "jigsaw/catalogue/level_data.h"

namespace pelmora {

/// The share of a picture that is placed, as a whole percentage. Halves go to the even neighbour.
int ProgressPercent(int placed, int pieceCount);

/// One level of the grid. Cells are recycled, so whatever answers later first checks that the cell still shows the
/// level that it was asked for.
class BtnSelectLevel : public Component {
 public:
  Ref<Button> selfButton;
  /// Covers the cell for as long as its level cannot be started.
  Ref<Button> downloadBtn;
  Ref<Image> downloadIcon;
  Ref<Image> thumbnail;
  /// How the picture of a level that was never won is shown.
  Effects grayMaterial;
  Ref<Object> isLockImg;
  /// The spinner.
  Ref<Object> vica;
  /// Stands in for a picture that could not be fetched, while the cell asks for it again.
  Ref<Object> waitingMark;
  /// On `waitingMark`, while the cell waits for the network rather than for the host.
  Ref<Object> offlineSign;
  Ref<Graphic> boder;
  /// Marks the level that the player has got to.
  Ref<Object> btnContinue;
  Ref<Object> percent;
  Ref<Text> percentText, txtLevel;
  /// The badge for one more video, from `spStatus[0]`.
  Ref<Image> status;
  std::vector<Sprite> spStatus;
  /// The badge for several; its text is their number.
  Ref<Object> adsMore;

  void SetData(const LevelData& level);
  void SelectLevel();
  void OnDownloadComplete(bool downloadStatus);

 private:
  void Awake() override;
  bool Shows(int levelId) const { return bundle.levelId == levelId; }
  bool IsEditorChoice() const { return bundle.levelType == LevelType::EditorChoice; }

  void Reset();
  void RequestPreview();
  void ShowWaiting();
  void ShowWithoutPreview();
  void ShowLevel(const Sprite& preview);
  void ShowUnlocked();
  void UnlockImageHandle(bool isThisUnlock);
  void ShowVideosLeft(int count);
  void ShowProgress();

  void OfferDownload();
  void ShowDownloading();
  void Download();
  void MakeTappable();
  void WatchVideo();

  LevelData bundle;
  /// The show number.
  int id = 0;
  /// The cell takes taps and news of downloads.
  bool isUnlock = false;
  TaskHandle previewRetry_;
};

}  // namespace pelmora
