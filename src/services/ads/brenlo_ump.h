#pragma once

#include <functional>

#include "app/prelude.h"

namespace pelmora {

/// The consent flow. A time-out, an offline start and a flow that remote config switches off count as consent given,
/// and so does a form that closes without an error, whatever the player picked: the consent service keeps that choice
/// for the ad services itself. An error counts as refused. Main thread only.
class BrenloUMP {
 public:
  static constexpr const char* ON_OFF_CMP = "on_off_cmp_config";
  static constexpr const char* IS_CHOOSE_CMP = "is_choose_cmp";

  /// The player has been through the form once.
  static bool IsChooseCMP();
  static void SetIsChooseCMP(bool value);
  /// Nothing in the game calls it yet.
  static bool RequirePrivacyOptionsForm();

  /// Answers exactly once, possibly at once. Needs the app root.
  static void ShowConsentForm(std::function<void(bool consent)> onConsentValidated);
  static void ShowPrivacyOptionsForm(Action actionError);
};

}  // namespace pelmora
