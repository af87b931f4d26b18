// A store on the device alone: the page is a link for the browser, and a review's stars are a store key.

#include "platform/app_store.h"

#include "engine/io/store.h"
#include "platform/device.h"
#include "platform/local/choice_sheet.h"
#include "platform/local/faults.h"

namespace platform {
namespace {

constexpr engine::IntKey kStars{"review.stars"};

class LocalAppStore final : public AppStore {
  void OpenPage(const std::string& link) override { Device::OpenUrl(link); }

  void RequestReviewFlow(std::function<void(std::optional<std::string>)> onDone) override {
    if (Faults::Current().review || !Device::IsReachable()) return onDone("ErrorRequestingFlow");
    onDone(std::nullopt);
  }

  void LaunchReviewFlow() override {
    ChoiceSheet::Ask(ChoiceSheet::kReview, [](int stars) {
      if (stars > 0) kStars.Set(stars);
    });
  }
};

}  // namespace

AppStore& AppStore::Instance() { return engine::World::Current().State<LocalAppStore>(); }

}  // namespace platform
