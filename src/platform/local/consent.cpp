// A consent service on the device alone: its forms are the game's own templates, and the choice is a store key.

#include "platform/consent.h"

#include "engine/io/store.h"
#include "platform/local/choice_sheet.h"
#include "platform/local/faults.h"
#include "platform/settings.h"

namespace platform {
namespace {

using namespace engine;

/// 1 when the player accepted, 0 when they declined.
constexpr BoolKey kHasAccepted{"consent.accepted"};
// Button indexes, in the order of the sheet's choices. They run opposite to the stored value:
// accepting is button 0 but is stored as 1.
constexpr int kAccept = 0, kDecline = 1;

std::optional<int> EarlierChoice() {
  // Reading the key alone could not tell a refusal from no answer yet, so its presence is checked
  // first.
  if (!Store::HasKey(kHasAccepted.name)) return std::nullopt;
  return kHasAccepted.Get() ? kAccept : kDecline;
}

Consent::Error ErrorIf(bool hasFailed, const char* text) { return hasFailed ? Consent::Error(text) : std::nullopt; }

class LocalConsent final : public Consent {
  void Update(Request, Callback onDone) override {
    isUpdated_ = !Faults::Current().consentUpdate;
    onDone(ErrorIf(!isUpdated_, "The consent information is not available."));
  }

  Status CurrentStatus() const override {
    // The order decides: a failed update hides even a stored choice, and where consent is not
    // required, a stored choice makes no difference.
    if (!isUpdated_) return Status::Unknown;
    if (!IsPrivacyOptionsRequired()) return Status::NotRequired;
    return EarlierChoice() ? Status::Obtained : Status::Required;
  }

  bool IsPrivacyOptionsRequired() const override { return Settings::Current().consentRequired; }

  void LoadForm(Callback onLoaded) override {
    onLoaded(ErrorIf(Faults::Current().consentFormLoad, "The form did not load."));
  }

  void ShowForm(Callback onDismissed) override { Show(ChoiceSheet::kConsentForm, onDismissed); }
  void ShowPrivacyOptionsForm(Callback onDismissed) override { Show(ChoiceSheet::kPrivacyOptions, onDismissed); }

  static void Show(const char* form, Callback onDismissed) {
    // A form that fails to show leaves the stored choice as it was.
    if (Faults::Current().consentFormShow) return onDismissed("The form cannot be shown.");
    const auto keep = [onDismissed](int choice) {
      kHasAccepted.Set(choice == kAccept);
      // The choice is flushed before the caller hears of it, so whatever it does next starts after
      // the store was told to save.
      Store::Flush();
      onDismissed(std::nullopt);
    };
    // The earlier choice is a button index, so the sheet can mark the matching button.
    ChoiceSheet::Ask(form, keep, EarlierChoice());
  }

  bool isUpdated_ = false;
};

}  // namespace

Consent& Consent::Instance() { return World::Current().State<LocalConsent>(); }

}  // namespace platform
