/*
 * Builds, copies, moves and lays out a tree in which each parent owns its children and components.
 * Nodes change place through `Adopt` and `Detach`, which also tell the `World` that the tree
 * changed. Activity flows down: an object is active when its own flag and its parent's state both
 * are, and `UpdateActive` brings components into line after a change. Layout is worked out on
 * request from anchors, pivot, size and the parent's rectangle, and world transforms are the
 * product up the chain of parents.
 */
#include "engine/core/object.h"

#include <stdexcept>

#include "engine/core/copy_scope.h"
#include "engine/core/guard.h"
#include "engine/core/type_name.h"
#include "engine/core/world.h"

namespace engine {
namespace {

Vec2 Share(const Rect& rect, Vec2 share) { return rect.min + rect.Size() * share; }

}  // namespace

Ref<Object> Object::Create(std::string name) { return World::Current().Shelf().AddChild(std::move(name)); }

Ref<Object> Object::AddChild(std::string childName) {
  Object& child = Adopt(std::unique_ptr<Object>(new Object));
  child.name = std::move(childName);
  // Set directly, since a new object has no components or children to notify.
  child.isActive_ = isActive_;
  return child;
}

Ref<Object> Object::Clone() const {
  CopyScope scope;
  auto copy = CopyTree(scope);
  // Must wait until the whole tree is paired, since a reference may point to a part copied later.
  scope.RemapRefs();
  return World::Current().Shelf().Adopt(std::move(copy));
}

std::unique_ptr<Object> Object::CopyTree(CopyScope& scope) const {
  std::unique_ptr<Object> copy(new Object);
  scope.Pair(*this, *copy);
  copy->name = name;
  copy->tag = tag;
  copy->anchorMin = anchorMin;
  copy->anchorMax = anchorMax;
  copy->pivot = pivot;
  copy->position = position;
  copy->size = size;
  copy->scale = scale;
  copy->rotation = rotation;
  // Only the object's own flag is copied; `isActive_` depends on the place in the tree and is left
  // to `SpreadActive`.
  copy->isActiveSelf_ = isActiveSelf_;
  for (const auto& component : components_) {
    const Component& original = *component;
    if (!original.copier_) throw std::logic_error(TypeName(typeid(original)) + " cannot be copied");
    auto twin = original.copier_(original);
    scope.Pair(original, *twin);
    // The copier goes along, so the copy can itself be cloned.
    copy->Attach(std::move(twin), original.copier_);
  }
  for (const auto& child : children_) copy->Adopt(child->CopyTree(scope));
  return copy;
}

void Object::Destroy() { World::Current().DestroyAtEndOfFrame(*this); }

void Object::DestroyChildren() {
  for (const auto& child : children_) child->Destroy();
}

void Object::NotifyDestroyed() {
  // Goes by index because a handler may add components, which would invalidate iterators.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    // The flag is cleared before the call, so `OnDestroy` does not run again if this object is
    // notified twice.
    if (std::exchange(component.isAwake_, false)) Guard(&component, [&] { component.OnDestroy(); });
  }
  for (const auto& child : Children()) child->NotifyDestroyed();
}

void Object::Attach(std::unique_ptr<Component> added, Component::Copier copier) {
  Component& component = *components_.emplace_back(std::move(added));
  component.node_ = this;
  component.copier_ = copier;
  component.Wake();
  component.UpdateRunning();
}

void Object::SetActive(bool active) {
  isActiveSelf_ = active;
  UpdateActive();
}

void Object::UpdateActive() {
  // Flags first and handlers after, so that every handler sees the whole change.
  std::vector<Object*> changed;
  SpreadActive(changed);
  // Routines stop and components wake across all changed objects before `UpdateRunning` is called
  // on the first.
  for (Object* object : changed) {
    if (!object->isActive_) StopRoutinesOn(*object);
    for (size_t i = 0; i < object->components_.size(); ++i) object->components_[i]->Wake();
  }
  for (Object* object : changed) {
    for (size_t i = 0; i < object->components_.size(); ++i) object->components_[i]->UpdateRunning();
  }
}

void Object::SpreadActive(std::vector<Object*>& changed) {
  const bool active = isActiveSelf_ && (!parent_ || parent_->isActive_);
  // An unchanged state means that nothing below changes either: when a parent is switched off, a
  // child that was already off is skipped with its whole subtree.
  if (active == isActive_) return;
  isActive_ = active;
  changed.push_back(this);
  for (const auto& child : children_) child->SpreadActive(changed);
}

Object& Object::Adopt(std::unique_ptr<Object> child) {
  child->parent_ = this;
  World::Current().MarkTreeChanged();
  return *children_.emplace_back(std::move(child));
}

std::unique_ptr<Object> Object::Detach() {
  // Needs a parent; the root cannot be detached.
  const auto place = parent_->children_.begin() + SiblingIndex();
  std::unique_ptr<Object> self = std::move(*place);
  parent_->children_.erase(place);
  parent_ = nullptr;
  World::Current().MarkTreeChanged();
  return self;
}

void Object::SetParent(Ref<Object> parent, Keep keep) {
  // `IsUnder` counts the object itself, so this also refuses an object as its own parent.
  if (parent->IsUnder(*this)) throw std::logic_error(Path() + " cannot go under itself");
  const Affine before = ToWorld();
  const Vec2 sizeBefore = Size();
  parent->Adopt(Detach());
  if (keep == Keep::World) {
    // Makes up for anchors that stretch with the parent. Spread from 0 to 1 with size -20, a width
    // of 380 in a parent of 400 would shrink to 280 in one of 300; adding 100 restores it.
    size += sizeBefore - Size();
    const Affine after = ToWorld();
    if (after.Determinant() != 0) {
      // An axis that was 2 long and would now be 4 halves the scale. The check above keeps a
      // flattened space from dividing by zero.
      scale *= Vec2(Length(before.x) / Length(after.x), Length(before.y) / Length(after.y));
    }
    SetWorldPosition(before.origin);
  }
  UpdateActive();
}

Ref<Object> Object::Child(int index) const {
  return index >= 0 && index < ChildCount() ? children_[index].get() : nullptr;
}

std::vector<Ref<Object>> Object::Children() const {
  std::vector<Ref<Object>> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.emplace_back(*child);
  return children;
}

Ref<Object> Object::Find(std::string_view wanted) const {
  // Depth first: a child's whole subtree is searched before its next sibling. The object itself is
  // not considered.
  for (const auto& child : children_) {
    if (child->name == wanted) return *child;
    if (const Ref<Object> found = child->Find(wanted)) return found;
  }
  return nullptr;
}

bool Object::IsUnder(const Object& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsUnder(ancestor));
}

int Object::SiblingIndex() const {
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
  Object& parent = *parent_;
  std::unique_ptr<Object> self = Detach();
  parent_ = &parent;
  // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C. Too large an
  // index puts it last.
  parent.children_.insert(parent.children_.begin() + std::clamp(index, 0, parent.ChildCount()), std::move(self));
}

// The root's name is left out: b under a under the root gives "a/b".
std::string Object::Path() const { return parent_ && parent_->parent_ ? parent_->Path() + "/" + name : name; }

void Object::Place(Vec2 anchor, Vec2 at, Vec2 extent) {
  anchorMin = anchorMax = anchor;
  size = extent;
  // Makes `at` the offset of the centre from the anchor, whatever the pivot. With pivot 0 and
  // width 100, position is `at` - 50 and the rectangle reaches from there to `at` + 50.
  position = at + (pivot - 0.5f) * size;
}

void Object::Stretch(Insets margins) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  size = -Vec2(margins.left + margins.right, margins.top + margins.bottom);
  // In a parent 200 wide, margins of 10 left and 30 right give size -40 and, with pivot 0.5,
  // position -10: the pivot lands at 90 and the width of 160 spans 10 to 170.
  position = Vec2(margins.left, margins.bottom) + pivot * size;
}

Rect Object::RectIn(const Rect& parentRect) const {
  const float width = (parentRect.max.x - parentRect.min.x) * (anchorMax.x - anchorMin.x) + size.x;
  const float height = (parentRect.max.y - parentRect.min.y) * (anchorMax.y - anchorMin.y) + size.y;
  // The pivot is the origin of local space, so the rectangle extends to both sides of it.
  return {{-pivot.x * width, -pivot.y * height}, {(1 - pivot.x) * width, (1 - pivot.y) * height}};
}

Affine Object::TransformIn(const Rect& parentRect) const {
  // The inner call treats the anchors as a rectangle and finds the pivot's share within it; the
  // outer one carries that point onto the parent. Anchors 0 to 1 with pivot 0.5 give the parent's
  // middle.
  return Affine::From(Share(parentRect, Share({anchorMin, anchorMax}, pivot)) + position, rotation, scale);
}

// When the anchors coincide, the parent's size is multiplied by zero, so an empty rectangle serves
// as well.
Rect Object::LocalRect() const { return RectIn(anchorMin == anchorMax ? Rect{} : ParentRect()); }

Vec2 Object::LocalPosition() const { return TransformIn(ParentRect()).origin; }

Affine Object::ToWorld() const { return (parent_ ? parent_->ToWorld() : Affine{}) * TransformIn(ParentRect()); }

void Object::SetWorldPosition(Vec2 point) { SetLocalPosition(parent_->ToWorld().Inverse() * point); }

Ref<Object> Instantiate(const Ref<Object>& original, Ref<Object> parent) {
  const Ref<Object> copy = original->Clone();
  // Switched on even if the original is off; `SetParent` then settles the state under the new
  // parent.
  copy->SetActive(true);
  copy->SetParent(std::move(parent));
  return copy;
}

// Null when the owner is null or neither a component nor an object.
const Object* HostOf(const Tracked* owner) {
  if (const auto* component = dynamic_cast<const Component*>(owner)) return &component->Node();
  return dynamic_cast<const Object*>(owner);
}

}  // namespace engine
