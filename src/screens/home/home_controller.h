#pragma once

#include "app/singleton.h"

namespace pelmora {

class DailyQuestUI;
class HomeScene;

/// The root of "HomeScene". Each visit has a new one, and in any other scene `Instance()` is empty.
class HomeController : public Singleton<HomeController> {
 public:
  Ref<HomeScene> homeScene;
  Ref<DailyQuestUI> _dailyQuestUI;
  /// The story tab's badge.
  Ref<Object> notiStory;

  HomeController() { m_DontDestroyOnLoad = false; }

 private:
  void OnAwake() override;
  void Start() override;
};

}  // namespace pelmora
