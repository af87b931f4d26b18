#pragma once

#include <mutex>
#include <set>
#include <string>

#include "jigsaw/content/static_controller.h"

namespace pelmora {

/// The resource ids that are being downloaded, loaded or deleted. An id stays locked until all who locked it have
/// unlocked it. Safe on any thread.
class StaticController::LockSet {
 public:
  bool Contains(const std::string& id) const {
    const std::scoped_lock lock(mutex_);
    return ids_.contains(id);
  }

  void Lock(const std::string& id) {
    const std::scoped_lock lock(mutex_);
    ids_.insert(id);
  }

  /// False when the id is locked already.
  bool TryLock(const std::string& id) {
    const std::scoped_lock lock(mutex_);
    if (ids_.contains(id)) return false;
    ids_.insert(id);
    return true;
  }

  void Unlock(const std::string& id) {
    const std::scoped_lock lock(mutex_);
    ids_.extract(id);
  }

 private:
  mutable std::mutex mutex_;
  std::multiset<std::string> ids_;
};

}  // namespace pelmora
