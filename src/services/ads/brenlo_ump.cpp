/*
 * Runs the consent steps as a chain of callbacks: update the consent info, load the form if one is
 * required, show it, then answer the caller. The waiting caller sits in one file-wide callback,
 * and each path ends in `Answer`, directly or through `Refuse`. Before the chain starts, a player
 * without a stored choice waits for remote config, which can switch the flow off.
 */
#include "services/ads/brenlo_ump.h"

#include "app/game_controller.h"
#include "app/on_main_thread.h"
#include "app/stored_value.h"
#include "engine/core/timer.h"
#include "platform/consent.h"
#include "platform/device.h"
#include "services/remoteconfig/remote_config_controller.h"

namespace pelmora {
namespace {

using platform::Consent;

constexpr Flushed<BoolKey> kIsChooseCMP{BrenloUMP::IS_CHOOSE_CMP, false};
constexpr double kRemoteConfigWait = 3;
constexpr const char* kFormError = "ConsentForm load error";

std::function<void(bool)> _onConsentValidated;

// Emptied before it runs, so a second answer cannot reach the same caller, and the caller may
// start a new flow from inside it.
void Answer(bool consent) { Call(std::exchange(_onConsentValidated, {}), consent); }

void Refuse(const char* what, const std::string& error) {
  Log::Warning("VarnelUMP > OnConsentInfoUpdated === {}: {}", what, error);
  Answer(false);
}

// Ties each step to the app root, which must exist before the flow starts.
Consent::Callback Then(Consent::Callback next) { return OnMainThread(GameController::Instance(), std::move(next)); }

void OnConsentFormDismissed(const Consent::Error& error) {
  if (error) return Refuse(kFormError, *error);
  Answer(true);
  // Stored only after a form closed without an error, so after a failure the next start goes
  // through the wait again.
  BrenloUMP::SetIsChooseCMP(true);
}

void OnConsentFormLoaded(const Consent::Error& error) {
  if (error) return Refuse(kFormError, *error);
  Consent::Instance().ShowForm(Then(OnConsentFormDismissed));
}

void OnConsentInfoUpdated(const Consent::Error& error) {
  if (error) return Refuse("Error", *error);
  const Consent::Status status = Consent::Instance().CurrentStatus();
  // Any other status needs no form and counts as consent.
  if (status == Consent::Status::Required) return Consent::Instance().LoadForm(Then(OnConsentFormLoaded));
  Log::Debug("VarnelUMP > OnConsentInfoUpdated === ConsentStatus: {}", ToString(status));
  Answer(true);
}

void RequestConsentUpdate() { Consent::Instance().Update({.isUnderAgeOfConsent = false}, Then(OnConsentInfoUpdated)); }

/// One routine for both the wait and its time-out, so that they cannot both answer.
Routine AskOnceRemoteConfigIsReady() {
  // Asked at second 10, it gives up just before second 13.
  const double deadline = Clock::Time() + kRemoteConfigWait - kTimeTolerance;
  while (!RemoteConfigController::IsFetchDone() && Clock::Time() < deadline) co_await NextFrame();
  // The loop also ends on the time-out, so the fetch is checked again: a switch that was not
  // fetched must not start the form.
  if (RemoteConfigController::IsFetchDone() && RemoteConfigController::GetBoolConfig(BrenloUMP::ON_OFF_CMP, true)) {
    RequestConsentUpdate();
  } else {
    Answer(true);
  }
}

}  // namespace

bool BrenloUMP::IsChooseCMP() { return kIsChooseCMP.Get(); }
void BrenloUMP::SetIsChooseCMP(bool value) { kIsChooseCMP.Set(value); }
bool BrenloUMP::RequirePrivacyOptionsForm() { return Consent::Instance().IsPrivacyOptionsRequired(); }

void BrenloUMP::ShowConsentForm(std::function<void(bool)> onConsentValidated) {
  _onConsentValidated = std::move(onConsentValidated);
  // A stored choice skips the wait and the remote switch, and goes straight to the update.
  if (IsChooseCMP()) {
    RequestConsentUpdate();
  } else if (platform::Device::IsReachable()) {
    GameController::Instance()->StartRoutine(AskOnceRemoteConfigIsReady());
  } else {
    Answer(true);
  }
}

void BrenloUMP::ShowPrivacyOptionsForm(Action actionError) {
  Consent::Instance().ShowPrivacyOptionsForm(Then([actionError](const Consent::Error& error) {
    // Closing the options form normally runs nothing; `actionError` is for errors alone.
    if (!error) return;
    Log::Warning("VarnelUMP > ShowPrivacyOptionsForm === Error: {}", *error);
    Call(actionError);
  }));
}

}  // namespace pelmora
