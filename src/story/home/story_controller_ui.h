#pragma once

#include <vector>

#include "app/singleton.h"
#include "engine/ui/scroll_view.h"
#include "story/home/story_element_ui.h"

namespace pelmora {

class HomeScene;

/// The story tab: the list of chapters. `Instance()` is empty until the tab has been shown.
class StoryControllerUI : public Singleton<StoryControllerUI> {
 public:
  Ref<HomeScene> homeScene;
  /// The hidden template of a card, as tall as a row of the list.
  Ref<StoryElementUI> elementUI;
  /// Its content lays the cards out and fits them.
  Ref<ScrollView> list;
  Ref<Text> txtJigsaw;
  std::vector<Ref<StoryElementUI>> listUIStory;

  StoryControllerUI() { m_DontDestroyOnLoad = false; }

  /// Builds the list anew, which opens the next chapter when that is due.
  void InitStory();
  void ClearChildrenContent();
  /// Nothing in the game calls it yet; it is empty.
  void UnlockStory() {}

 private:
  void Start() override { InitStory(); }
};

}  // namespace pelmora
