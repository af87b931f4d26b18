#pragma once

#include <any>
#include <map>
#include <memory>
#include <typeindex>

#include "engine/core/signal.h"

namespace engine {

/// Events keyed by small numbers, for parts of the game that do not know each other. Main thread only.
class EventDispatcher {
 public:
  using Listener = std::function<void(const std::any& payload)>;

  static EventDispatcher& Instance();

  /// An id is an int or any enumeration.
  Connection RegisterListener(auto id, Owner owner, Listener listener) {
    return events_[static_cast<int>(id)].Connect(std::move(owner), std::move(listener));
  }
  void RemoveListener(auto id, const Owner& owner) { events_[static_cast<int>(id)].Disconnect(owner); }
  void PostEvent(auto id, const std::any& payload = {}) { events_[static_cast<int>(id)].Emit(payload); }

 private:
  std::map<int, Signal<const std::any&>> events_;
};

/// Delivers a message to the handlers of its type. Main thread only.
class MessageRouter {
 public:
  template <class T>
  Connection AddHandler(Owner owner, std::function<void(const T&)> handler) {
    return routes_[typeid(T)].Connect(std::move(owner), [handler = std::move(handler)](const std::any& message) {
      handler(std::any_cast<const T&>(message));
    });
  }
  template <class T>
  void RemoveHandler(const Owner& owner) {
    routes_[typeid(T)].Disconnect(owner);
  }
  void RaiseMessage(const std::any& message) { routes_[message.type()].Emit(message); }
  void Reset() {
    for (auto& [type, route] : routes_) route.Clear();
  }

 private:
  std::map<std::type_index, Signal<const std::any&>> routes_;
};

/// Single instances, by type. Main thread only.
class ServiceLocator {
 public:
  enum class Life { Scene, Run };

  template <class T>
  static T& RegisterSingleton(Life life = Life::Scene) {
    const auto service = std::make_shared<T>();
    Services()[typeid(T)] = {service, life};
    return *service;
  }

  /// Null when there is none.
  template <class T>
  static T* Resolve() {
    const auto found = Services().find(typeid(T));
    return found == Services().end() ? nullptr : static_cast<T*>(found->second.service.get());
  }

  /// Drops the services that do not outlive a scene.
  static void Reset();

 private:
  struct Entry {
    std::shared_ptr<void> service;
    Life life;
  };
  static std::map<std::type_index, Entry>& Services();
};

}  // namespace engine
