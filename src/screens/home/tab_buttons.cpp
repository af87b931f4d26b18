/*
 * Switches tabs on and off and reports each switching-on to analytics. A press on a collection tab
 * fills the grid with its levels, then posts `SELECT_COLLECTION` with its number; each tab that
 * has run `Init` hears it, and lights up or goes dark by comparing that number with its own.
 */
#include "screens/home/tab_buttons.h"

#include "app/feedback.h"
#include "app/game_controller.h"
#include "engine/core/events.h"
#include "jigsaw/catalogue/level_config_utilities.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_scene.h"
#include "screens/home/scroll_controller.h"
#include "services/analytics/analytics_controller.h"

namespace pelmora {

void Button2State::SetState(bool state) {
  activeButton->SetActive(state);
  disableButton->SetActive(!state);
  if (state) GameController::Instance()->AnalyticsController->SelectTab(Node().name);
}

void BtnSelectCollections::Init() {
  thisBtn->onClick.Connect(this, &BtnSelectCollections::ChangeCollection);
  EventDispatcher::Instance().RegisterListener(EventID::SELECT_COLLECTION, this, [this](const std::any& id) {
    // The event must carry an `int`, since `std::any_cast` throws on another type.
    std::any_cast<int>(id) == idBtn ? SelectBtn() : NoneSelect();
  });
}

void BtnSelectCollections::ChangeCollection() {
  feedback::Pulse();
  HomeController::Instance()->homeScene->scrollController->AddData(
      idBtn == 0 ? LevelConfigUtilities::NormalLevelList() : LevelConfigUtilities::EditorChoiceLevelList());
  EventDispatcher::Instance().PostEvent(EventID::SELECT_COLLECTION, idBtn);
}

void BtnSelectCollections::SelectBtn() {
  selectBtn->SetActive(true);
  // The selected tab takes no more presses, so its list is not loaded again.
  thisBtn->interactable = false;
  GameController::Instance()->AnalyticsController->SelectTab(txtName->text);
}

void BtnSelectCollections::NoneSelect() {
  selectBtn->SetActive(false);
  thisBtn->interactable = true;
}

}  // namespace pelmora
