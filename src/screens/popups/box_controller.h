#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/prelude.h"

namespace pelmora {

class BaseBox;
class BaseScene;

/// The stack of open boxes, which decides the order they are drawn in. There is one for the whole run.
class BoxController : public Component {
 public:
  /// The sorting order of the lowest popup.
  static constexpr int BASE_INDEX_LAYER = 20;

  /// Either of these keeps `ProcessBackBtn` from acting.
  bool isLoadingShow = false;
  bool isLockEscape = false;
  Action actionStackEmty;
  Action actionOnClosedOneBox;

  static Ref<BoxController> Instance();

  void AddNewBackObj(Ref<BaseBox> obj);
  /// Pops the top box, whichever it is.
  void Remove();
  void SettingOderLayerPopup();
  void OnStackEmpty() const { Call(actionStackEmty); }
  bool IsShowingPopup() const;
  /// Nothing in the game asks it yet.
  bool IsEmptyStackBox() const { return boxStack.empty(); }
  void DebugStack() const;

  void AddBoxSave(const std::string& idPopup, Action actionOpen) { lstActionSaveBox.emplace(idPopup, actionOpen); }
  void RemoveBoxSave(const std::string& idPopup) { lstActionSaveBox.erase(idPopup); }
  /// True when any saved box was reopened.
  bool OpenBoxSave() const;

  /// What a back key would do. The game binds none.
  /// Nothing in the game calls it yet.
  virtual void ProcessBackBtn();
  virtual void OnPressEscapeStackEmpty();

  using BoxAction = std::function<void(Ref<BaseBox>)>;
  /// Makes the box in a later frame when `instance` is empty.
  /// Nothing in the game calls it yet.
  void GetBoxAsync(Ref<BaseBox> instance, BoxAction OnLoadedFirst, BoxAction OnLoaded, std::string resourcePath);

 private:
  void Awake() override;
  void Update() override;
  void OnSceneLoaded();
  void FindScene();
  Routine LoadBox(Ref<BaseBox> box, BoxAction onLoadedFirst, BoxAction onLoaded, std::string resourcePath);

  Ref<BaseScene> currentScene;
  /// The last opened is at the back.
  std::vector<Ref<BaseBox>> boxStack;
  std::map<std::string, Action> lstActionSaveBox;
};

}  // namespace pelmora
