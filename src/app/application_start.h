#pragma once

#include "app/singleton.h"
#include "engine/core/type_name.h"

namespace pelmora {

/// Runs every start-up hook. Whoever assembles the game calls it once, before the first scene loads.
void RunStartUpHooks();

/// The first start-up hook, and the ways to register a service.
class ApplicationStart {
 public:
  static void OnStartBeforeSceneLoad();
  /// Registers the message router, whose handlers end with each scene.
  static void RegisterSceneEvent();
  static void RegisterServices();

  template <std::derived_from<IService> T>
  static T& RegisterService() {
    T& service = SingletonClass<T>::Instance();
    service.Init();
    return service;
  }

  /// A component on an object of its own that outlives scenes.
  /// Nothing in the game registers a service through this or the next yet.
  template <std::derived_from<Component> T>
  static Ref<T> RegisterMonoService() {
    return Scenes::Survivors()->AddChild(FullTypeName(typeid(T)))->template Add<T>();
  }

  template <std::derived_from<Component> T>
  static Ref<T> RegisterPrefabService(const std::string& path) {
    return Templates::Instantiate<T>(path);
  }
};

}  // namespace pelmora
