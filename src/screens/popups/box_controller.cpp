/*
 * Keeps the open boxes in order of opening and layers them again after each change, so that later
 * ones lie above earlier ones. After a scene load it drops the boxes that died with the old scene,
 * layers the survivors and runs the saved opening actions. A back request closes the top box; with
 * none open it tries the saved ones, and failing those it asks the scene.
 */
#include "screens/popups/box_controller.h"

#include "engine/ui/input.h"
#include "screens/popups/base_box.h"
#include "screens/popups/base_scene.h"

namespace pelmora {
namespace {

Ref<BoxController> instance;

}  // namespace

Ref<BoxController> BoxController::Instance() { return instance; }

void BoxController::Awake() {
  instance = this;
  Node().name = "BoxController";
  // Back requests are ignored from the start until this is cleared.
  isLoadingShow = true;
  Scenes::OnLoaded().Connect(this, &BoxController::OnSceneLoaded);
}

void BoxController::Update() {
  if (Input::WasPressed(Key::Space)) DebugStack();
}

void BoxController::OnSceneLoaded() {
  FindScene();
  // The old scene's boxes are gone. One that the new scene opened as it woke must keep its place.
  std::erase_if(boxStack, [](const Ref<BaseBox>& box) { return !box; });
  SettingOderLayerPopup();
  OpenBoxSave();
}

void BoxController::FindScene() {
  // A destroyed scene root tests as empty, so the search runs again only when the known one is
  // gone.
  if (!currentScene) currentScene = Scenes::Find<BaseScene>();
}

void BoxController::AddNewBackObj(Ref<BaseBox> obj) {
  boxStack.push_back(std::move(obj));
  SettingOderLayerPopup();
}

void BoxController::Remove() {
  if (boxStack.empty()) return;
  boxStack.pop_back();
  // The stack is already empty here, so the action may open another box, which the layering below
  // then includes.
  if (boxStack.empty()) OnStackEmpty();
  SettingOderLayerPopup();
}

void BoxController::SettingOderLayerPopup() {
  int index = 0;
  // Loops over a copy because layering calls `OnChangeLayer`, and a hook that opened or closed a
  // box would change `boxStack` under the loop. `index` is passed by reference and carries on from
  // box to box.
  for (const Ref<BaseBox>& box : std::vector(boxStack)) {
    if (box) box->ChangeLayerHandle(index);
  }
}

bool BoxController::IsShowingPopup() const {
  return std::ranges::any_of(boxStack, [](const Ref<BaseBox>& box) { return box && box->isPopup; });
}

void BoxController::DebugStack() const {
  for (const Ref<BaseBox>& box : boxStack) {
    if (box) Log::Debug(" =============== {} ===============", box->Node().name);
  }
}

bool BoxController::OpenBoxSave() const {
  bool hasOpened = false;
  // A copy again, since an opening action may add or remove saved boxes. They run in order of id,
  // not of saving, and an empty action does not count as opened.
  for (const auto& [id, open] : std::map(lstActionSaveBox)) {
    hasOpened |= static_cast<bool>(open);
    Call(open);
  }
  return hasOpened;
}

void BoxController::ProcessBackBtn() {
  if (isLoadingShow || isLockEscape) return;
  if (!boxStack.empty()) {
    // A dead entry is only popped; the box beneath it closes at the next request.
    boxStack.back() ? boxStack.back()->Close() : Remove();
  } else if (!OpenBoxSave()) {
    OnPressEscapeStackEmpty();
  }
}

void BoxController::OnPressEscapeStackEmpty() {
  FindScene();
  if (currentScene) currentScene->OnEscapeWhenStackBoxEmpty();
}

void BoxController::GetBoxAsync(Ref<BaseBox> box, BoxAction OnLoadedFirst, BoxAction OnLoaded,
                                std::string resourcePath) {
  StartRoutine(LoadBox(std::move(box), std::move(OnLoadedFirst), std::move(OnLoaded), std::move(resourcePath)));
}

// The parameters are taken by value because the routine goes on after its caller has returned.
Routine BoxController::LoadBox(Ref<BaseBox> box, BoxAction onLoadedFirst, BoxAction onLoaded,
                               std::string resourcePath) {
  // A box that already exists skips the wait and `onLoadedFirst`, and gets only `onLoaded`.
  if (!box) {
    co_await NextFrame();
    box = Templates::Instantiate<BaseBox>(resourcePath);
    Call(onLoadedFirst, box);
  }
  Call(onLoaded, box);
}

}  // namespace pelmora
