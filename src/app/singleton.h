#pragma once

#include "app/prelude.h"
#include "engine/core/scenes.h"

namespace pelmora {

/// The base of a component that exists once: `class Shop : public Singleton<Shop>`. The first to wake is the
/// instance until it is destroyed; any other destroys its own object. Override `OnAwake`, not `Awake`.
template <class T>
class Singleton : public Component {
 public:
  /// The instance outlives its scene, provided that its object is a direct child of the scene's root.
  bool m_DontDestroyOnLoad = true;

  /// Empty while there is none.
  static Ref<T> Instance() { return instance_; }

 protected:
  virtual void OnAwake() {}

 private:
  void Awake() final {
    if (instance_) {
      Node().SetActive(false);
      Node().Destroy();
      return;
    }
    instance_ = static_cast<T*>(this);
    if (m_DontDestroyOnLoad && Node().Parent() == Scenes::Root()) Scenes::KeepAcrossScenes(Node());
    OnAwake();
  }

  static inline Ref<T> instance_;
};

/// The base of a plain object that exists once, made on first use.
template <class T>
class SingletonClass {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }
};

/// Something that starts before the first scene.
class IService {
 public:
  virtual ~IService() = default;
  /// Nothing in the game calls it through this base: `ApplicationStart::RegisterService` calls each service's own.
  virtual void Init() = 0;
};

}  // namespace pelmora
