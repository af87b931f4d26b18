#pragma once

#include <string>

#include "app/prelude.h"
#include "engine/core/scenes.h"
#include "engine/ui/canvas.h"
#include "screens/popups/path_prefabs.h"

namespace pelmora {

/// The base of every popup. A box is open while its object is active, and is on the `BoxController`'s stack for as
/// long. Override `OnAwake` and `OnStart`, which runs at every opening, rather than the engine's handlers.
class BaseBox : public Component {
 public:
  /// Scales in when the box opens.
  Ref<Object> mainPanel;
  /// A box that is not a popup but has this comes to the front of its siblings.
  Ref<Object> contentPanel;
  bool isNotStack = false;
  /// Has its own canvas and is layered by sorting order.
  bool isPopup = false;
  /// Off for a panel that brings an entrance of its own.
  bool isAnim = true;
  Ref<Canvas> popupCanvas;
  /// For a box that is not a popup: stops catching touches while the box is open.
  Ref<CanvasGroup> canvasGroupPanel;
  /// Runs once when the box next becomes inactive.
  Action OnCloseBox;
  /// Runs at each re-layering, with the sorting layer.
  std::function<void(int)> OnChangeLayer;

  virtual void Show() { Node().SetActive(true); }
  /// Pops the top of the stack, so boxes must close in the reverse order of opening.
  virtual void Close();
  /// Closes without a sound.
  virtual void CloseToPoint(Ref<Object> point);
  /// Nothing in the game calls `IsActive`, `DestroyBox`, `GetIDPopup`, `SetupBase`, `SaveBox` or `RemoveSaveBox` yet.
  virtual bool IsActive() const { return true; }
  void DestroyBox();

  virtual void SetIDPopup();
  const std::string& GetIDPopup() const { return iDPopup; }

  /// A saved box is reopened, by `actionOpenBoxSave`, after every scene load.
  void InitBoxSave(bool isSaveBox, Action actionOpenBoxSave);
  template <class T>
  Ref<T> SetupBase(bool isSaveBox, Action actionOpenBoxSave) {
    InitBoxSave(isSaveBox, std::move(actionOpenBoxSave));
    return nullptr;
  }
  virtual void SaveBox();
  virtual void RemoveSaveBox();

  /// Layers this box at `indexInStack` and moves that on for the next.
  void ChangeLayerHandle(int& indexInStack);

 protected:
  virtual void OnAwake() {}
  virtual void OnActivate();
  virtual void DoAppear();
  virtual void OnStart() {}
  virtual void DoClose();
  virtual void DoCloseToPoint(Ref<Object> point);
  virtual void OnDeactivate();

 private:
  void Awake() final;
  void OnEnable() final { OnActivate(); }
  void OnDisable() final { OnDeactivate(); }
  void Hide();

  std::string iDPopup;
  bool isBoxSave = false;
  Action actionOpenSaveBox;
};

/// A box of which a scene has at most one, made from its resource path when it is first asked for.
template <class T>
class SingleBox : public BaseBox {
 public:
  /// Empty again once its scene has ended.
  static inline Ref<T> instance;

 protected:
  /// A new box is open at once; an old one is left as it is.
  static Ref<T> FindOrCreate(const std::string& path) {
    if (!instance) instance = Templates::Instantiate<T>(path);
    return instance;
  }

  /// Open in either case.
  static Ref<T> Open(const std::string& path) {
    FindOrCreate(path)->Node().SetActive(true);
    return instance;
  }
};

}  // namespace pelmora
