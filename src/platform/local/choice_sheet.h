#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/button.h"

namespace platform {

/// A form of one of the local services: it lies over everything until the player presses one of its buttons.
class ChoiceSheet : public engine::Component {
 public:
  /// The layouts, which the game registers as templates. The consent forms offer accept, then decline; the review
  /// offers "not now", then one to five stars.
  static constexpr const char* kConsentForm = "Platform/ConsentForm";
  static constexpr const char* kPrivacyOptions = "Platform/PrivacyOptions";
  static constexpr const char* kReview = "Platform/Review";

  std::vector<engine::Ref<engine::Button>> choices;
  /// Optional: for each choice, what marks it as the one made before.
  std::vector<engine::Ref<engine::Object>> marks;

  /// Shows the sheet at `path`, and answers with the index of the pressed button.
  static void Ask(const std::string& path, std::function<void(int)> onChosen, std::optional<int> earlier = {});
};

}  // namespace platform
