#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class CopyScope;

/// Points of a rectangle as shares of its size, for anchors and pivots.
namespace anchor {
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
}  // namespace anchor

/// A node of the scene tree: an anchored rectangle that owns its children and components. Hold it by `Ref`.
///
/// World space is the virtual screen in pixels, from its bottom left corner with y upward; the pointer's
/// position is in the same space. An object's own space has its origin at the pivot.
///
/// An object made by `Create` or `Clone` is dormant: its components do not wake until it is put under an active
/// parent. So build and wire first, then attach.
class Object final : public Tracked {
 public:
  std::string name;
  std::string tag;

  /// The part of the parent's rectangle that this one is tied to. Anchors that differ stretch it.
  Vec2 anchorMin = anchor::kCenter;
  Vec2 anchorMax = anchor::kCenter;
  Vec2 pivot = anchor::kCenter;
  /// From the anchors to the pivot.
  Vec2 position{0, 0};
  /// Added to the span between the anchors: the size itself, unless the object stretches.
  Vec2 size{0, 0};
  Vec2 scale{1, 1};
  /// Degrees anticlockwise.
  float rotation = 0;

  static Ref<Object> Create(std::string name);
  Ref<Object> AddChild(std::string name);
  /// A dormant deep copy. References that pointed inside this tree point inside the copy; signals have no listeners.
  Ref<Object> Clone() const;
  /// Takes effect at the end of the frame.
  void Destroy();
  void DestroyChildren();

  template <class T, class... Args>
  Ref<T> Add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    const Ref<T> added = component.get();
    Component::Copier copier = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
      copier = [](const Component& from) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(from));
      };
    }
    Attach(std::move(component), copier);
    return added;
  }

  template <class T>
  Ref<T> Get() const {
    for (const auto& component : components_) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  template <class T>
  Ref<T> GetOrAdd() {
    const Ref<T> found = Get<T>();
    return found ? found : Add<T>();
  }

  /// The first on this object or under it, active or not.
  template <class T>
  Ref<T> GetInChildren() const {
    Ref<T> found = Get<T>();
    for (size_t i = 0; !found && i < children_.size(); ++i) found = children_[i]->GetInChildren<T>();
    return found;
  }

  template <class T>
  Ref<T> GetInParents() const {
    const Ref<T> found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParents<T>();
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  /// Active itself, and so are all its parents.
  bool IsActive() const { return isActive_; }
  bool IsActiveSelf() const { return isActiveSelf_; }
  void SetActive(bool active);

  enum class Keep { Local, World };

  Ref<Object> Parent() const { return parent_; }
  /// Makes this the last child of `parent`. `Keep::World` leaves it where and as large as it is on the screen.
  void SetParent(Ref<Object> parent, Keep keep = Keep::Local);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  /// Empty when there is no such child.
  Ref<Object> Child(int index) const;
  /// A snapshot, safe to walk while the children change.
  std::vector<Ref<Object>> Children() const;
  /// The first object of that name under this one, at any depth.
  Ref<Object> Find(std::string_view name) const;
  /// True for `ancestor` itself too.
  bool IsUnder(const Object& ancestor) const;
  /// Later siblings are drawn in front.
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void BringToFront() { SetSiblingIndex(parent_->ChildCount()); }
  /// The names from the scene down, joined by slashes.
  std::string Path() const;

  /// Ties this object's centre to one point of its parent.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);
  /// Fills the parent, less the margins.
  void Stretch(Insets margins = {});

  /// The rectangle in its own space, and its size with any stretch counted in.
  Rect LocalRect() const;
  Vec2 Size() const { return LocalRect().Size(); }
  /// The pivot in the parent's space.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 point) { position += point - LocalPosition(); }
  Vec2 WorldPosition() const { return ToWorld().origin; }
  void SetWorldPosition(Vec2 point);
  Affine ToWorld() const;
  Rect WorldRect() const { return ToWorld().Bounds(LocalRect()); }

  /// The same from a known parent rectangle, for those who walk the whole tree.
  Rect RectIn(const Rect& parentRect) const;
  Affine TransformIn(const Rect& parentRect) const;

  /// The children must not change during the walk.
  template <class F>
  void ForEachChild(F&& visit) const {
    for (const auto& child : children_) visit(*child);
  }

 private:
  friend class World;
  Object() = default;
  Object(const Object&) = delete;

  void Attach(std::unique_ptr<Component> component, Component::Copier copier);
  Object& Adopt(std::unique_ptr<Object> child);
  std::unique_ptr<Object> Detach();
  std::unique_ptr<Object> CopyTree(CopyScope& scope) const;
  Rect ParentRect() const { return parent_ ? parent_->LocalRect() : Rect{}; }
  void UpdateActive();
  void SpreadActive(std::vector<Object*>& changed);
  void NotifyDestroyed();

  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Object>> children_;
  bool isActiveSelf_ = true;
  bool isActive_ = false;
};

/// The object that an owner of routines, timers or tweens belongs to: itself, or a component's object; null for
/// any other owner.
const Object* HostOf(const Tracked* owner);

/// A copy of `original` under `parent`, active even where the original is a hidden template.
Ref<Object> Instantiate(const Ref<Object>& original, Ref<Object> parent);

template <std::derived_from<Component> T>
Ref<T> Instantiate(const Ref<T>& original, Ref<Object> parent) {
  return Instantiate(Ref<Object>(original->Node()), std::move(parent))->template Get<T>();
}

}  // namespace engine
