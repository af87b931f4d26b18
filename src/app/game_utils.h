#pragma once

#include "app/prelude.h"
#include "engine/core/events.h"

/// Messages by type, through the router that `ApplicationStart` registers. Handlers end with the scene.
namespace pelmora::GameUtils {

inline MessageRouter& Router() { return *ServiceLocator::Resolve<MessageRouter>(); }

/// Nothing in the game calls `RaiseMessage`, `RemoveHandler` or `AsObservable` yet, nor so `MessageStream::Subscribe`.
inline void RaiseMessage(const std::any& msg) { Router().RaiseMessage(msg); }

template <class T>
Connection AddHandler(Owner owner, std::function<void(const T&)> handler) {
  return Router().AddHandler<T>(std::move(owner), std::move(handler));
}

template <class T>
void RemoveHandler(const Owner& owner) {
  Router().RemoveHandler<T>(owner);
}

/// The messages of one type as a stream. A subscription ends when its `Connection` is disconnected.
template <class T>
struct MessageStream {
  Connection Subscribe(Owner owner, std::function<void(const T&)> onNext) const {
    return AddHandler<T>(std::move(owner), std::move(onNext));
  }
};

template <class T>
MessageStream<T> AsObservable() {
  return {};
}

}  // namespace pelmora::GameUtils
