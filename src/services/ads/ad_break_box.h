#pragma once

#include "app/prelude.h"

namespace pelmora {

/// The overlay that announces an in-game interstitial half a second before it shows. Not one of the stacked popups.
class AdBreakBox : public Component {
 public:
  /// The scene's one overlay, made on first use, and shown.
  static Ref<AdBreakBox> Setup();

  void Show(Action actionShowAds);
  void Close() { Node().SetActive(false); }

 private:
  void Update() override;

  static inline Ref<AdBreakBox> instance;
  Action actionShowAds_;
  bool isCoolDownShowAds = false;
  float timer = 0;
};

}  // namespace pelmora
