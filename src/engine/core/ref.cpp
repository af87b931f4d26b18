#include "engine/core/ref.h"

#include <stdexcept>

#include "engine/core/copy_scope.h"
#include "engine/core/type_name.h"

namespace engine {
namespace {

thread_local CopyScope* activeCopy = nullptr;

}  // namespace

RefBase::RefBase(const RefBase& other) : life_(other.life_), target_(other.target_) {
  if (activeCopy) activeCopy->refs_.insert(this);
}

RefBase::~RefBase() {
  if (activeCopy) activeCopy->refs_.erase(this);
}

void RefBase::ThrowEmpty(const std::type_info& ref) {
  throw std::logic_error("followed an empty " + FullTypeName(ref));
}

CopyScope::CopyScope() { activeCopy = this; }

CopyScope::~CopyScope() { activeCopy = nullptr; }

void CopyScope::RemapRefs() {
  activeCopy = nullptr;
  for (RefBase* ref : refs_) {
    const auto found = copies_.find(ref->life_ ? ref->life_->subject : nullptr);
    if (found == copies_.end()) continue;
    // Original and copy are laid out alike, so the part that the reference names is as far into both.
    const auto offset = static_cast<const char*>(ref->target_) - reinterpret_cast<const char*>(found->first);
    *ref = RefBase(found->second, reinterpret_cast<char*>(found->second) + offset);
  }
}

}  // namespace engine
