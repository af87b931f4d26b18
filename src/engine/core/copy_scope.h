#pragma once

#include <unordered_map>
#include <unordered_set>

#include "engine/core/ref.h"

namespace engine {

/// Notes every `Ref` that is copied while an object tree is cloned, so that those pointing inside the tree
/// can be turned to the copy. This is why a component needs no cloning code beyond its copy constructor.
class CopyScope {
 public:
  CopyScope();
  ~CopyScope();
  CopyScope(const CopyScope&) = delete;
  CopyScope& operator=(const CopyScope&) = delete;

  /// `copy` must be of the same class as `original`.
  void Pair(const Tracked& original, Tracked& copy) { copies_[&original] = &copy; }
  void RemapRefs();

 private:
  friend class RefBase;
  std::unordered_map<const Tracked*, Tracked*> copies_;
  std::unordered_set<RefBase*> refs_;
};

}  // namespace engine
