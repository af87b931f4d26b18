#pragma once

#include "app/prelude.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "story/home/data_story_ui.h"

namespace pelmora {

class HomeScene;

/// The widget that won tokens fly into. It shows them against a chapter's cost, and stays open when they cover it.
class HelpStory : public Component {
 public:
  Ref<HomeScene> homeScene;
  /// Its object is all that shows, and is hidden while the widget is closed.
  Ref<Button> btn;
  Ref<Image> icon;
  Ref<Text> txtJigsaw, txtCost;
  Ref<Graphic> fillProgress;
  /// Shown when the chapter can be paid for.
  Ref<Object> iconHelp;
  /// The token picture, and where flying tokens land.
  Ref<Object> posIconJig, posEnd;

  /// Opens it, with the count from before the last gain.
  void InitHelp(const StoryElement& story);
  void SetCount(int count) { txtJigsaw->text = std::to_string(count); }
  /// `number` more tokens have arrived.
  void UpdateFillProgress(int number);
  void OpenStory();
  /// Closes it, unless the tokens cover the cost.
  void CloseAnim();
  void Dismiss();

 private:
  void Start() override { btn->onClick.Connect(this, &HelpStory::OpenStory); }
  float Share() const;

  int totaljig = 0;
  int arrived_ = 0;
  bool finish = false;
};

/// The tokens owned, less those that have yet to be seen flying in.
int TokensBeforeGift();

}  // namespace pelmora
