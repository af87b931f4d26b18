#pragma once

#include "screens/popups/base_box.h"
#include "screens/popups/path_prefabs.h"

namespace pelmora {

/// The sound, music and vibration settings.
class SettingsBox : public SingleBox<SettingsBox> {
 public:
  /// Empty in a build without its layout.
  static Ref<SettingsBox> Setup(bool /*isSaveBox*/ = false, Action /*actionOpenBoxSave*/ = {}) {
    return Templates::Has(PathPrefabs::SETTINGS_BOX) ? Open(PathPrefabs::SETTINGS_BOX) : nullptr;
  }
  void OnShow() { Show(); }
};

}  // namespace pelmora
