#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

namespace engine {

class Tracked;

/// Outlives a `Tracked` to tell whoever still refers to it that it is gone.
struct Lifetime {
  Tracked* subject = nullptr;
};

/// Something a `Ref` can point at, and that can own routines, timers, tweens and listeners. Objects and
/// components are tracked; a plain class derives from this, or holds one, to be an owner too.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { Expire(); }

 protected:
  /// Empties every `Ref` to this ahead of its destructor.
  void Expire() { life_->subject = nullptr; }

 private:
  friend class RefBase;
  std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>(Lifetime{this});
};

/// The part of `Ref` that does not depend on the type.
class RefBase {
 public:
  RefBase() = default;
  RefBase(const RefBase& other);
  RefBase& operator=(const RefBase&) = default;
  ~RefBase();

 protected:
  RefBase(const Tracked* subject, void* target) : life_(subject ? subject->life_ : nullptr), target_(target) {}
  RefBase(const RefBase& other, void* target) : life_(other.life_), target_(target) {}

  void* Target() const { return life_ && life_->subject ? target_ : nullptr; }
  [[noreturn]] static void ThrowEmpty(const std::type_info& ref);

 private:
  friend class CopyScope;
  std::shared_ptr<Lifetime> life_;
  void* target_ = nullptr;
};

/// A reference that reads as empty once its target is destroyed. Following an empty one throws, which the
/// engine logs as a failed handler. It may be copied on any thread but is read on the main thread only.
/// `T` need only be declared, until a `Ref` is made from a pointer.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target, const_cast<void*>(static_cast<const void*>(target))) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
      : RefBase(other, const_cast<void*>(static_cast<const void*>(static_cast<T*>(other.Get())))) {}

  T* Get() const { return static_cast<T*>(Target()); }
  T* operator->() const {
    T* target = Get();
    if (!target) ThrowEmpty(typeid(Ref));
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Target() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
};

/// Whatever a piece of deferred work belongs to; the work never runs after it. Pass `this` or any `Ref`.
using Owner = Ref<const Tracked>;

/// Wraps a callback so that it does nothing once `owner` is gone: `Owned(this, [this] { Refresh(); })`.
/// This is how `this` goes into a callback that is kept by something longer-lived.
template <class F>
auto Owned(Owner owner, F callback) {
  return [ owner = std::move(owner), callback = std::move(callback) ]<class... Args>(
             Args && ... args) -> void requires std::invocable<const F&, Args...> {
    if (owner) std::invoke(callback, std::forward<Args>(args)...);
  };
}

/// The same for a member function: `Owned(this, &Shop::Refresh)`.
template <class T, class Base, class Result, class... Args>
auto Owned(T* owner, Result (Base::*method)(Args...)) {
  return [owner = Ref<T>(owner), method](Args... args) {
    if (owner) (owner.Get()->*method)(std::forward<Args>(args)...);
  };
}

/// A callback with no arguments; may be empty.
using Action = std::function<void()>;

/// Runs a callback that may be empty.
template <class... Params, class... Args>
void Call(const std::function<void(Params...)>& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace engine
