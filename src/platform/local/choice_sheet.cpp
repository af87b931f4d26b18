/*
 * Builds a form from a template and turns a button press into that button's index.
 */
#include "platform/local/choice_sheet.h"

#include "engine/core/scenes.h"

namespace platform {

using namespace engine;

void ChoiceSheet::Ask(const std::string& path, std::function<void(int)> onChosen, std::optional<int> earlier) {
  const Ref<ChoiceSheet> sheet = Templates::Instantiate<ChoiceSheet>(path, Scenes::Survivors());
  // Without an earlier choice, no index compares equal, so every mark is hidden.
  for (int i = 0; i < std::ssize(sheet->marks); ++i) sheet->marks[i]->SetActive(earlier == i);
  for (int i = 0; i < std::ssize(sheet->choices); ++i) {
    sheet->choices[i]->onClick.Connect(sheet, [sheet, onChosen, i] {
      sheet->Node().SetActive(false);
      sheet->Node().Destroy();
      onChosen(i);
    });
  }
}

}  // namespace platform
